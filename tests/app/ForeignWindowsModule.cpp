// A windows module as a different build of the program might leave one: of another interface version, or
// without the run function. FOREIGN_VERSION is the version it claims; WITH_RUN whether it exports run.
#include "app/WindowsModule.h"

extern "C" __attribute__((visibility("default"))) int velantro_windows_module_version() {
    return FOREIGN_VERSION;
}

#if WITH_RUN
extern "C" __attribute__((visibility("default"))) int velantro_windows_module_run(QWidget*, int*) {
    return 0;
}
#endif
