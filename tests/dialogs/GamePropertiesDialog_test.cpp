// The game properties dialog: its controls named by their captions, a grey line under each
// Automatic saying what it comes to for this game, and only what differs from Automatic kept.

#include "dialogs/GamePropertiesDialog.h"
#include "launch/StoredProperties.h"
#include "support/DialogRig.h"

#include <QComboBox>
#include <QLabel>

namespace gamepropertiesdialogtest {

// Release 2.16, shared by both tests, so each builds the same controller list and stored words.
const Z26Release k216{Z26Release::V214, 2, 16, {}};

// A game whose Automatic values come from known facts (PAL from the software list, a pad on the
// left) while its stored properties are empty, so every list opens at Automatic and each grey line
// has something to say.
GamePropertiesDialog::Game palGame()
{
    KnownGame known;
    known.tv = KnownGame::Tv::Pal;
    known.tvFrom = KnownGame::From::SoftwareList;
    known.listed = true;
    known.romSize = 4096;
    known.leftController = QStringLiteral("pad");
    return {QStringLiteral("Pal Game (PAL)"), QStringLiteral("Pal.bin"), k216,
            automaticProperties({}, k216, known), GameProperties{}};
}

TEST(GamePropertiesDialog, EachControlIsNamedAndSaysWhatAutomaticComesTo)
{
    TestProgramFolder folder;
    DialogRig rig(folder);
    GamePropertiesDialog dialog(palGame(), rig.texts);
    // The title joins the game's name and its file name.
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Properties of Pal Game (PAL) (Pal.bin)"));
    const struct
    {
        const char *box;
        const char *name;
    } rows[] = {
        {"cboTvSystem", "TV system"},         {"cboLeftDifficulty", "Left difficulty"},
        {"cboRightDifficulty", "Right difficulty"}, {"cboLeftController", "Left controller"},
        {"cboRightController", "Right controller"}, {"cboSwapPorts", "Swap ports"},
        {"cboCartridgeType", "Cartridge type"},
    };
    // Each list must open at Automatic, and its label, named by the list's name plus "Name", must
    // carry the caption and be the list's buddy, so the caption names the list.
    for (const auto &row : rows) {
        SCOPED_TRACE(row.box);
        auto *box = child<QComboBox>(&dialog, row.box);
        EXPECT_EQ(box->currentText(), QStringLiteral("Automatic"));
        auto *name = child<QLabel>(&dialog, (QByteArray(row.box) + "Name").constData());
        EXPECT_EQ(name->text(), QLatin1String(row.name));
        EXPECT_EQ(name->buddy(), box);
    }
    // The grey line gives the TV system together with where it was learned, here the software list
    // set in palGame.
    EXPECT_EQ(child<QLabel>(&dialog, "lblAutomaticTvSystem")->text(), QStringLiteral("PAL, from the software list"));
    // Nothing is known of the difficulty, so the grey line leaves it to z26.
    EXPECT_EQ(child<QLabel>(&dialog, "lblAutomaticLeftDifficulty")->text(), QStringLiteral("chosen by z26"));
    // 2.16 is told every controller by its two letters; None last.
    auto *left = child<QComboBox>(&dialog, "cboLeftController");
    // The item count is tied to the enum's last value, so the list's length follows the enum.
    EXPECT_EQ(left->count(), int(GameProperties::Controller::None) + 1);
    // Nothing changed, so the chosen properties equal the defaults and no key is stored.
    EXPECT_EQ(dialog.chosen(), GameProperties{});
    EXPECT_TRUE(storedProperties(dialog.chosen()).isEmpty());
}

TEST(GamePropertiesDialog, OnlyWhatDiffersFromAutomaticIsKept)
{
    TestProgramFolder folder;
    DialogRig rig(folder);
    GamePropertiesDialog dialog(palGame(), rig.texts);
    auto *tv = child<QComboBox>(&dialog, "cboTvSystem");
    // The grey line describes Automatic only, so it hides once NTSC is picked.
    tv->setCurrentIndex(tv->findText(QStringLiteral("NTSC")));
    EXPECT_TRUE(child<QLabel>(&dialog, "lblAutomaticTvSystem")->isHidden());
    auto *right = child<QComboBox>(&dialog, "cboRightController");
    // Items are found by their enum value as data, not by their translated text.
    right->setCurrentIndex(right->findData(int(GameProperties::Controller::Paddles)));
    auto *swap = child<QComboBox>(&dialog, "cboSwapPorts");
    swap->setCurrentIndex(swap->findData(int(GameProperties::Switch::On)));
    // Only the three lists moved off Automatic have keys; for 2.16 Paddles is stored as "PC".
    const QMap<QString, QString> expected{{QStringLiteral("tv"), QStringLiteral("NTSC")},
                                          {QStringLiteral("rightController"), QStringLiteral("PC")},
                                          {QStringLiteral("swapPorts"), QStringLiteral("on")}};
    EXPECT_EQ(storedProperties(dialog.chosen()), expected);
    // What is kept reads back as chosen, and opens the dialog as it was left.
    EXPECT_EQ(propertiesFromStore(expected), dialog.chosen());
    // Reopening with the stored properties must give back the same choice.
    GamePropertiesDialog::Game again = palGame();
    again.properties = propertiesFromStore(expected);
    GamePropertiesDialog reopened(again, rig.texts);
    EXPECT_EQ(reopened.chosen(), dialog.chosen());
}

} // namespace gamepropertiesdialogtest
