/*
 * Builds the filter box, the "favourites only" check box and the count label inside `client`,
 * anchors the first two to its edges, and passes their signals on as GameFinder's own. Ctrl+F is
 * an action of `window` that puts the keyboard in the filter box. countText builds the count from
 * the language's singular and plural forms. retranslate sets the captions, then sizes the check
 * box to its new caption and ends the filter box a gap before it.
 */
#include "launcher/GameFinder.h"

#include "launcher/FilterBox.h"
#include "launcher/GameCounts.h"
#include "localisation/LanguageTexts.h"
#include "widgets/AccessibleNames.h"
#include "widgets/EdgeAnchors.h"
#include "widgets/Layout.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>

GameFinder::GameFinder(QWidget &client, EdgeAnchors &anchors, QWidget &window, const LanguageTexts &texts)
    : QObject(&window)
    , m_texts(texts)
{
    using Layout::add;
    // The filter row takes the top of the list's classic place; the window places the count.
    txtFilter = add<FilterBox>(&client, "txtFilter", 1680, 120, 4545, 315);
    chkFavouritesOnly = add<QCheckBox>(&client, "chkFavouritesOnly", 6315, 120, 1500, 315);
    lblGameCount = new QLabel(&client);
    lblGameCount->setObjectName(QStringLiteral("lblGameCount"));
    lblGameCount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblGameCount->setTextFormat(Qt::PlainText);
    anchors.anchor(txtFilter, Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge);
    anchors.anchor(chkFavouritesOnly, Qt::RightEdge | Qt::TopEdge);

    connect(txtFilter, &QLineEdit::textChanged, this, &GameFinder::filterChanged);
    connect(txtFilter, &FilterBox::startRequested, this, &GameFinder::startRequested);
    // Escape only asks for the list; Down also asks for the first game to be picked.
    connect(txtFilter, &FilterBox::escaped, this, [this] { Q_EMIT listWanted(false); });
    connect(txtFilter, &FilterBox::downPressed, this, [this] { Q_EMIT listWanted(true); });
    connect(chkFavouritesOnly, &QCheckBox::toggled, this, &GameFinder::favouritesOnlyChanged);

    // The action has to be added to the window for its shortcut to fire; with Qt's default window
    // context, it works wherever the focus is in that window.
    actFindGame = new QAction(&window);
    actFindGame->setObjectName(QStringLiteral("actFindGame"));
    actFindGame->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    window.addAction(actFindGame);
    connect(actFindGame, &QAction::triggered, this, [this] {
        txtFilter->setFocus(Qt::ShortcutFocusReason);
        // Selecting the old filter lets the next keystroke replace it.
        txtFilter->selectAll();
    });
}

bool GameFinder::favouritesOnly() const
{
    return chkFavouritesOnly->isChecked();
}

void GameFinder::setFavouritesOnly(bool on)
{
    chkFavouritesOnly->setChecked(on);
}

void GameFinder::showCount(const GameCounts &counts)
{
    // The settings can switch views before the language is read; it counts again then.
    if (m_texts.String380.isEmpty())
        return;
    lblGameCount->setText(countText(m_texts, counts));
}

QString GameFinder::countText(const LanguageTexts &t, const GameCounts &counts)
{
    // Each figure's form follows the whole it counts: "12 of 1,580 files".
    auto counted = [&t, narrowed = counts.narrowed()](int shown, int all, const QString *forms) {
        if (!narrowed)
            return t.plural(all, forms[0], forms[1]).arg(t.number(all));
        return t.plural(all, forms[2], forms[3]).arg(t.number(shown), t.number(all));
    };
    // Without titles, every row is a file, so there is no unknown part to add.
    if (!counts.titles) {
        const QString files[] = {t.String381, t.String382, t.String383, t.String384};
        return counted(counts.shown, counts.all, files);
    }
    const QString games[] = {t.String385, t.String386, t.String387, t.String388};
    const QString known = counted(counts.shown, counts.all, games);
    // The unknown files shown, each a row of its own; none said while none is shown.
    if (counts.unknownShown == 0)
        return known;
    const QString unknown = t.plural(counts.unknownShown, t.String389, t.String390).arg(t.number(counts.unknownShown));
    // With no known games at all, the unknown part stands alone instead of being joined to a "0
    // games" phrase.
    return counts.all == 0 ? unknown : t.String391.arg(known, unknown);
}

void GameFinder::retranslate()
{
    AccessibleNames::setName(txtFilter, m_texts.String82);
    txtFilter->setClearButtonName(m_texts.String84);
    txtFilter->setPlaceholderText(m_texts.String60);
    chkFavouritesOnly->setText(m_texts.String61);
    QRect box = chkFavouritesOnly->geometry();
    // Keeps the right edge and moves the left. For example, left 100, right 199 and a hint width
    // of 130 give a left of 199+1-130 = 70.
    box.setLeft(box.right() + 1 - chkFavouritesOnly->sizeHint().width());
    chkFavouritesOnly->setGeometry(box);
    QRect filter = txtFilter->geometry();
    // The filter box ends Layout::px(90) before the check box's new left edge, so it widens or
    // narrows as the caption does.
    filter.setRight(box.left() - Layout::px(90));
    txtFilter->setGeometry(filter);
}
