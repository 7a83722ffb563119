#pragma once
// Resource ids that the main window loads and the resource script defines.
#define IDI_APP 1
#define IDI_PAUSED 2
