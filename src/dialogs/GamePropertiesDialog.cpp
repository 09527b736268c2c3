/*
 * Builds one labelled combo box per game property in a two-column grid, each with a grey line
 * under it that shows only while its box is on its first item. Every row comes from addRow, which
 * appends the box to m_rows. chosen() later reads the boxes back by position through RowOf, so the
 * constructor's order of addRow calls must match the enum. Each item's data holds the integer the
 * property type is built from, and the dialog keeps nothing beyond its widgets.
 */
#include "dialogs/GamePropertiesDialog.h"

#include "localisation/LanguageTexts.h"
#include "widgets/AccessibleNames.h"
#include "z26/Cartridges.h"
#include "z26/OptionCaptions.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Indexes into m_rows, in the order the constructor adds the rows.
enum RowOf { TvRow, LeftDifficultyRow, RightDifficultyRow, LeftControllerRow, RightControllerRow, SwapRow, CartridgeRow };

// Puts an automatic value into words when one was worked out, and passes an empty word otherwise;
// automaticText joins that word with the reason.
template <typename T>
QString automaticLine(const AutomaticValue<T> &value, QString (*word)(T, const LanguageTexts &),
                      const LanguageTexts &texts)
{
    return automaticText(value.value ? word(*value.value, texts) : QString(), value.reason, texts);
}

// Gives schemeName the (value, texts) shape that automaticLine takes; the texts are not needed.
QString schemeWord(Z26Scheme scheme, const LanguageTexts &)
{
    return schemeName(scheme);
}

} // namespace

GamePropertiesDialog::GamePropertiesDialog(const Game &game, const LanguageTexts &texts, QWidget *parent)
    : QDialog(parent)
{
    using P = GameProperties;
    setObjectName(QStringLiteral("frmGameProperties"));
    // The title text is filled with the game's title and then its file.
    setWindowTitle(texts.String321.arg(game.title, game.file));
    auto *layout = new QVBoxLayout(this);
    m_grid = new QGridLayout;
    m_grid->setColumnStretch(1, 1);
    layout->addLayout(m_grid);

    const QString automatic = texts.String70;
    // The TV list puts its Automatic item first, with data 0, ahead of the three systems, so the
    // grey line shows while it is chosen.
    QList<QPair<QString, int>> tv{{automatic, 0}};
    for (P::Tv value : {P::Tv::Ntsc, P::Tv::Pal, P::Tv::Secam})
        tv << qMakePair(value == P::Tv::Ntsc ? texts.String253 : value == P::Tv::Pal ? texts.String254 : texts.String256,
                        int(value));
    addRow("cboTvSystem", texts.String322, tv, int(game.properties.tv), automaticLine(game.automatic.tv, tvSystemWord, texts));

    QList<QPair<QString, int>> difficulties;
    for (P::Difficulty value : {P::Difficulty::Automatic, P::Difficulty::A, P::Difficulty::B})
        difficulties << qMakePair(difficultyWord(value, texts), int(value));
    addRow("cboLeftDifficulty", texts.String323, difficulties, int(game.properties.leftDifficulty),
           automaticLine(game.automatic.leftDifficulty, difficultyWord, texts));
    addRow("cboRightDifficulty", texts.String324, difficulties, int(game.properties.rightDifficulty),
           automaticLine(game.automatic.rightDifficulty, difficultyWord, texts));

    QList<QPair<QString, int>> controllers;
    // The controllers offered depend on the release, so a stored controller the release lacks ends
    // up as the extra item addRow appends.
    for (P::Controller value : controllerChoices(game.release))
        controllers << qMakePair(controllerWord(value, texts), int(value));
    addRow("cboLeftController", texts.String325, controllers, int(game.properties.leftController),
           automaticLine(game.automatic.leftController, controllerWord, texts));
    addRow("cboRightController", texts.String326, controllers, int(game.properties.rightController),
           automaticLine(game.automatic.rightController, controllerWord, texts));

    QList<QPair<QString, int>> swap;
    for (P::Switch value : {P::Switch::Automatic, P::Switch::On, P::Switch::Off})
        swap << qMakePair(switchWord(value, texts), int(value));
    addRow("cboSwapPorts", texts.String327, swap, int(game.properties.swapPorts),
           automaticLine(game.automatic.swapPorts, switchWord, texts));

    // A scheme is its number plus one; Automatic is 0.
    QList<QPair<QString, int>> schemes{{automatic, 0}};
    for (Z26Scheme scheme : schemeChoices(game.release))
        schemes << qMakePair(schemeName(scheme), int(scheme) + 1);
    // An empty cartridge choice selects Automatic (data 0); a set one is found by its number plus
    // one.
    addRow("cboCartridgeType", texts.String328, schemes, game.properties.cartridge ? int(*game.properties.cartridge) + 1 : 0,
           automaticLine(game.automatic.cartridge, schemeWord, texts));

    // A grey line up to about 48 characters stays one line, and the dialog widens for it; a
    // longer one wraps.
    const int longest = fontMetrics().averageCharWidth() * 48;
    // Each grey line, measured in its own font, wraps only when it is wider than 48 average
    // characters; a shorter one keeps to one line and widens the column instead.
    for (const Row &row : std::as_const(m_rows))
        row.automatic->setWordWrap(row.automatic->fontMetrics().horizontalAdvance(row.automatic->text()) > longest);
    // The choice column is at least half that width, so wrapped grey lines keep some room.
    m_grid->setColumnMinimumWidth(1, longest / 2);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("buttons"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addStretch(1);
    layout->addWidget(buttons);
}

GamePropertiesDialog::Row GamePropertiesDialog::addRow(const char *name, const QString &caption,
                                                       const QList<QPair<QString, int>> &choices, int current,
                                                       const QString &automatic)
{
    const int line = m_rows.size() * 2;
    auto *label = new QLabel(caption, this);
    // name + 3 drops the first three characters of the box's name, so "cboTvSystem" gives
    // "lblTvSystem" and "lblAutomaticTvSystem"; every name passed needs at least three characters.
    label->setObjectName(QLatin1String("lbl") + QLatin1String(name + 3));
    label->setTextFormat(Qt::PlainText);
    auto *box = new QComboBox(this);
    box->setObjectName(QLatin1String(name));
    for (const auto &[text, value] : choices)
        box->addItem(text, value);
    // A value the release cannot be told any more is still shown, so nothing is lost unseen.
    int index = box->findData(current);
    // Example: a stored value 7 with no matching item becomes an item captioned "7" at the end and
    // is selected; chosen() then returns 7 unchanged.
    if (index < 0) {
        box->addItem(QString::number(current), current);
        index = box->count() - 1;
    }
    box->setCurrentIndex(index);
    AccessibleNames::setName(box, caption);
    auto *grey = new QLabel(automatic, this);
    grey->setObjectName(QLatin1String("lblAutomatic") + QLatin1String(name + 3));
    grey->setTextFormat(Qt::PlainText);
    grey->setForegroundRole(QPalette::PlaceholderText);
    // The grey line follows index 0, the Automatic item, both now and on every later change.
    grey->setVisible(box->currentIndex() == 0);
    connect(box, &QComboBox::currentIndexChanged, grey, [grey](int at) { grey->setVisible(at == 0); });
    m_grid->addWidget(label, line, 0);
    m_grid->addWidget(box, line, 1);
    m_grid->addWidget(grey, line + 1, 1);
    m_rows << Row{box, grey};
    return m_rows.last();
}

GameProperties GamePropertiesDialog::chosen() const
{
    using P = GameProperties;
    // Each property is rebuilt by casting the data of its row's current item; an appended unknown
    // value passes through as its number.
    auto value = [this](RowOf row) { return m_rows.at(row).box->currentData().toInt(); };
    GameProperties p;
    p.tv = P::Tv(value(TvRow));
    p.leftDifficulty = P::Difficulty(value(LeftDifficultyRow));
    p.rightDifficulty = P::Difficulty(value(RightDifficultyRow));
    p.leftController = P::Controller(value(LeftControllerRow));
    p.rightController = P::Controller(value(RightControllerRow));
    p.swapPorts = P::Switch(value(SwapRow));
    // Data 0 leaves cartridge unset; any other value has one subtracted, undoing the constructor's
    // shift, so data 4 gives scheme 3.
    if (const int scheme = value(CartridgeRow); scheme > 0)
        p.cartridge = Z26Scheme(scheme - 1);
    return p;
}
