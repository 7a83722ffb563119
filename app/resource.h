/*
 * Numeric identifiers for the program's icon resources, IDI_APP and IDI_PAUSED.
 */
#pragma once
#define IDI_APP 1
#define IDI_PAUSED 2
