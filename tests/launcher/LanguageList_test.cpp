// The language list of the real main window: each language shown by its own name, the settings
// keeping its file's name, and Qt's own texts following the language chosen.

#include "localisation/QtTranslations.h"
#include "support/TestProgramFolder.h"

#include <QComboBox>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

QStringList shownNames(const QComboBox &list)
{
    QStringList names;
    for (int i = 0; i < list.count(); ++i)
        names << list.itemText(i);
    return names;
}

QStringList fileNames(const QComboBox &list)
{
    QStringList names;
    for (int i = 0; i < list.count(); ++i)
        names << list.itemData(i).toString();
    return names;
}

void choose(QComboBox &list, const QString &file)
{
    const int index = list.findData(file);
    ASSERT_GE(index, 0) << file.toStdString();
    list.setCurrentIndex(index);
}

// The texts Qt draws on a message box's standard buttons, without their access-key marks.
QStringList standardButtonTexts()
{
    QMessageBox box;
    QStringList texts;
    for (QMessageBox::StandardButton button : {QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel})
        texts << box.addButton(button)->text().remove(QLatin1Char('&'));
    return texts;
}

} // namespace

// Shown by slot 59, in the order of those names; a file without one by its file name.
TEST(LanguageList, ShowsEachLanguageByItsOwnNameInThatOrder)
{
    TestProgramFolder folder;
    folder.write(QStringLiteral("language/Aaa.ini"), "[Language]\nString01=Nameless\n");
    folder.write(QStringLiteral("language/Zulu.ini"), "[Language]\nString59=  \nString01=Blank name\n");
    folder.write(QStringLiteral("language/Ceske.ini"), "[Language]\nString59=\xC4\x8C" "e\xC5\xA1tina\n");
    folder.writeSettings("[General]\nLanguage=Francais\n");
    auto window = folder.openMainWindow();
    const auto *list = child<QComboBox>(window.get(), "cboLang");

    EXPECT_EQ(shownNames(*list),
              QStringList({"Aaa", "Deutsch", "English", QStringLiteral(u"Español"), QStringLiteral(u"Français"),
                           "Italiano", QStringLiteral(u"Português"), "Zulu", QStringLiteral(u"Čeština")}));
    EXPECT_EQ(fileNames(*list), QStringList({"Aaa", "Deutsch", "English", "Espanol", "Francais", "Italiano",
                                             "Portugues", "Zulu", "Ceske"}));
    EXPECT_EQ(list->currentText(), QStringLiteral(u"Français"));
    EXPECT_EQ(window->ini.iniLanguage, QStringLiteral("Francais"));
    EXPECT_EQ(window->texts.String01, QStringLiteral(u"Langue\u00A0:"));
}

// The settings keep the file's name, whatever the list shows.
TEST(LanguageList, ChoosingALanguageSavesItsFileName)
{
    for (const char *language : {"Portugues", "Espanol", "English"}) {
        SCOPED_TRACE(language);
        TestProgramFolder folder;
        folder.writeSettings("[General]\nLanguage=Deutsch\n");
        {
            auto window = folder.openMainWindow();
            choose(*child<QComboBox>(window.get(), "cboLang"), QLatin1String(language));
            EXPECT_EQ(window->ini.iniLanguage, QLatin1String(language));
            window->show();
            window->close();
        }
        EXPECT_TRUE(folder.readSettings().contains("Language=" + QByteArray(language) + "\n"))
            << folder.readSettings().toStdString();
        // And the next start shows that language.
        auto again = folder.openMainWindow();
        EXPECT_EQ(child<QComboBox>(again.get(), "cboLang")->currentData().toString(), QLatin1String(language));
    }
}

// Message boxes, file dialogs and text boxes' menus speak the language chosen, and English
// again once English is chosen; a language that names no locale leaves them English.
TEST(LanguageList, QtsOwnTextsFollowTheLanguageChosen)
{
    ASSERT_TRUE(QFile::exists(QtTranslations::folder() + QStringLiteral("/qtbase_pt_BR.qm")))
        << "Qt's translations are missing: install qt6-translations-l10n";
    TestProgramFolder folder;
    folder.write(QStringLiteral("language/Plain.ini"), "[Language]\nString59=Plain\n");
    folder.writeSettings("[General]\nLanguage=English\n");
    auto window = folder.openMainWindow();
    auto *list = child<QComboBox>(window.get(), "cboLang");
    const QStringList english{"Yes", "No", "Cancel"};
    EXPECT_EQ(standardButtonTexts(), english);

    const struct
    {
        const char *language;
        QStringList buttons;
    } steps[] = {
        {"Portugues", {"Sim", QStringLiteral(u"Não"), "Cancelar"}},
        {"English", english},
        {"Deutsch", {"Ja", "Nein", "Abbrechen"}},
        {"Plain", english},
        {"Espanol", {QStringLiteral(u"Sí"), "No", "Cancelar"}},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.language);
        choose(*list, QLatin1String(step.language));
        EXPECT_EQ(standardButtonTexts(), step.buttons);
    }
    // The window's end takes its translations with it.
    window.reset();
    EXPECT_EQ(standardButtonTexts(), english);
}
