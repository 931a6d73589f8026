#pragma once
// Qt's own texts (standard buttons, context menus, standard dialogs) in Spanish, as all of the program's
// own texts are, whatever the user's locale.
class QCoreApplication;

namespace Translations {

// Loads Qt's Spanish translations from Qt's translations directory into the application; false when they
// are missing there (Qt then shows its English texts).
bool install(QCoreApplication& app);

} // namespace Translations
