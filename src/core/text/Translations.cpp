/*
 * Puts Qt's own texts into Spanish by loading its qtbase catalogue, and returns false if that
 * fails.
 */
#include "core/text/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace Translations {

bool install(QCoreApplication& app) {
    auto* qt = new QTranslator(&app);
    // Looks for qtbase_es_ES before falling back to qtbase_es.
    if (!qt->load(QLocale(QLocale::Spanish, QLocale::Spain), QStringLiteral("qtbase"), QStringLiteral("_"),
                  QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // Otherwise the unused translator would live as long as its parent, app.
        delete qt;
        return false;
    }
    return QCoreApplication::installTranslator(qt);
}

} // namespace Translations
