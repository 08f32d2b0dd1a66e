/*
 * Registers each behaviour of the header with the engine, so test scenes can name it.
 */
#include "core_test_types.h"

namespace core_test {
ENG_REGISTER(SceneManagerA)
ENG_REGISTER(KeptManager)
ENG_REGISTER(Lookup)
ENG_REGISTER(Registered)
ENG_REGISTER(QuitWatcher)
ENG_REGISTER(BundleManager)
ENG_REGISTER(BundleProbe)
ENG_REGISTER(NotInBundle)
}  // namespace core_test
