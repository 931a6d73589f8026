// The windows module's side of WindowsModule: built into the module alone, its two functions are all the
// module exports.
#include "app/EndingSignals.h"
#include "app/WindowSet.h"
#include "app/WindowsModule.h"

#include <QWidget>

#include <memory>
#include <type_traits>

extern "C" Q_DECL_EXPORT int velantro_windows_module_version() {
    return WindowsModule::Version;
}

extern "C" Q_DECL_EXPORT int velantro_windows_module_run(QWidget* splash, int* endedBy) {
    handleSignals();
    const int code = WindowSet::run(std::unique_ptr<QWidget>(splash));
    *endedBy = endingSignal();
    return code;
}

static_assert(std::is_same_v<decltype(&velantro_windows_module_version), WindowsModule::VersionFunction>);
static_assert(std::is_same_v<decltype(&velantro_windows_module_run), WindowsModule::RunFunction>);
