/*
 * Without Windows functions, the contract suites run on the fake only.
 */
#include "contract/backends.h"
#include "contract/fake_env.h"

namespace vq::testing {

std::vector<Backend> ContractBackends() { return {FakeBackend()}; }

}  // namespace vq::testing
