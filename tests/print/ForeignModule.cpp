// A print module as a different build of the program might leave one: of another interface version, or
// without the service function. FOREIGN_VERSION is the version it claims; WITH_SERVICE whether it exports
// the service.
#include "gui/printing/PrintService.h"

extern "C" __attribute__((visibility("default"))) int velantro_print_module_version() {
    return FOREIGN_VERSION;
}

#if WITH_SERVICE
extern "C" __attribute__((visibility("default"))) PrintService* velantro_print_service() {
    return nullptr;
}
#endif
