/*
 * Loads Qt's qtbase catalogue for one locale into a single QTranslator and registers it with the
 * application. Each show() and the destructor first unregister whatever this object installed,
 * which m_installed tracks.
 */
#include "localisation/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcQtTranslations, "kelpa.language")

QtTranslations::~QtTranslations()
{
    // The application must not keep a pointer to the member translator once it is destroyed.
    remove();
}

QString QtTranslations::folder()
{
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

bool QtTranslations::show(const QString &locale)
{
    remove();
    // Qt's own texts are English already.
    if (locale.isEmpty() || QLocale(locale).language() == QLocale::English)
        return false;
    // "qtbase" holds every text of the modules the launcher uses (Core, Gui, Widgets).
    if (!m_translator.load(QLocale(locale), QStringLiteral("qtbase"), QStringLiteral("_"), folder())) {
        qCInfo(lcQtTranslations).noquote() << "No Qt translations for" << locale << "in" << folder();
        return false;
    }
    // If installing fails, m_installed stays false, so remove() skips it.
    m_installed = QCoreApplication::installTranslator(&m_translator);
    return m_installed;
}

void QtTranslations::remove()
{
    if (m_installed)
        QCoreApplication::removeTranslator(&m_translator);
    m_installed = false;
}
