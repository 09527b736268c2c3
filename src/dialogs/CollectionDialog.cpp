/*
 * A dialog that reports on a collection. It shows a headline figure and bar when the list has
 * entries, then a summary line, then three tabbed lists: missing games, unknown files and
 * identical copies. Each list has its own filter box that hides rows which do not match. Save As
 * writes the current tab's visible rows, headings first, to a CSV file. addList appends to
 * m_lists, so lists are indexed by tab; the accessible naming, shownRows and the file names in
 * saveAs all rely on that order: missing, unknown, copies.
 */
#include "dialogs/CollectionDialog.h"

#include "games/GameFilter.h"
#include "localisation/LanguageTexts.h"
#include "platform/WholeFile.h"
#include "widgets/AccessibleNames.h"
#include "widgets/NotSaved.h"
#include "widgets/Prompts.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

CollectionDialog::CollectionDialog(const Collection &collection, const LanguageTexts &texts, Prompts &prompts,
                                   QWidget *parent)
    : QDialog(parent)
    , m_texts(texts)
    , m_prompts(prompts)
{
    setObjectName(QStringLiteral("frmCollection"));
    setWindowTitle(texts.String185);
    auto *layout = new QVBoxLayout(this);

    // First the figure a player looks for, and a bar of it; then the list's entries.
    if (collection.listEntries > 0) {
        // `missing` counts games, not entries. Trace: with 10 listed and 7 present, missing is 3,
        // and String394/String395 (chosen by 10) receive "7", "10" and "3". With all present,
        // String392/String393 receive just two numbers.
        const int missing = collection.listGames - collection.gamesPresent;
        const QString games = texts.number(collection.listGames);
        const QString figure = missing == 0
            ? texts.plural(collection.listGames, texts.String392, texts.String393)
                  .arg(texts.number(collection.gamesPresent), games)
            : texts.plural(collection.listGames, texts.String394, texts.String395)
                  .arg(texts.number(collection.gamesPresent), games, texts.number(missing));
        auto *lead = new QLabel(figure, this);
        lead->setObjectName(QStringLiteral("lblFigure"));
        lead->setTextFormat(Qt::PlainText);
        QFont larger = lead->font();
        larger.setBold(true);
        // The headline is bold and a quarter larger than the label's usual font.
        larger.setPointSizeF(larger.pointSizeF() * 1.25);
        lead->setFont(larger);
        layout->addWidget(lead);
        auto *bar = new QProgressBar(this);
        bar->setObjectName(QStringLiteral("barCollection"));
        // max(1, …) keeps the range non-empty when the list counts no games.
        bar->setRange(0, std::max(1, collection.listGames));
        bar->setValue(collection.gamesPresent);
        bar->setTextVisible(false);
        // The bar shows no text of its own, so it carries the figure as its accessible name.
        AccessibleNames::setName(bar, figure);
        layout->addWidget(bar);
    }
    m_figures = new QLabel(this);
    m_figures->setObjectName(QStringLiteral("lblFigures"));
    m_figures->setWordWrap(true);
    m_figures->setTextFormat(Qt::PlainText);
    // With no entries only String197 is shown. Otherwise String186 receives entries present,
    // entries listed, games present and games listed, in that order.
    m_figures->setText(collection.listEntries == 0
                           ? texts.String197
                           : texts.String186.arg(texts.number(collection.entriesPresent),
                                                 texts.number(collection.listEntries),
                                                 texts.number(collection.gamesPresent),
                                                 texts.number(collection.listGames)));
    layout->addWidget(m_figures);

    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("tabLists"));
    layout->addWidget(m_tabs, 1);

    // Each missing game becomes a row of title, publisher and year, under the three headings given
    // to addList.
    QList<QStringList> missing;
    for (const GameInfo &game : collection.missing)
        missing << QStringList{game.title, game.publisher, game.year};
    m_tabs->addTab(addList("Missing", {texts.String190, texts.String191, texts.String192}, missing),
                   texts.String187.arg(texts.number(missing.size())));
    QList<QStringList> unknown;
    for (const QString &file : collection.unknown)
        unknown << QStringList{file};
    m_tabs->addTab(addList("Unknown", {texts.String193}, unknown),
                   texts.String188.arg(texts.number(unknown.size())));
    QList<QStringList> copies;
    for (const GameVersion &version : collection.copies)
        copies << QStringList{version.info.title, version.entry, version.copies.join(QStringLiteral(", "))};
    m_tabs->addTab(addList("Copies", {texts.String190, texts.String193, texts.String194}, copies),
                   texts.String189.arg(texts.number(copies.size())));

    // Each list is named by its tab. The window opens on the first list that has rows.
    for (int tab = 0; tab < m_lists.size(); ++tab)
        AccessibleNames::setName(m_lists.at(tab), m_tabs->tabText(tab));
    // Opens on the first tab that has rows. When all three are empty, the tab widget's own current
    // tab stays.
    for (int tab = 0; tab < m_lists.size(); ++tab) {
        if (m_lists.at(tab)->topLevelItemCount() > 0) {
            m_tabs->setCurrentIndex(tab);
            break;
        }
    }

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    QPushButton *save = buttons->addButton(texts.String195, QDialogButtonBox::ActionRole);
    save->setObjectName(QStringLiteral("cmdSaveAs"));
    // The button never becomes the dialog's default, so Enter in a filter box does not start a
    // save.
    save->setAutoDefault(false);
    connect(save, &QPushButton::clicked, this, &CollectionDialog::saveAs);
    // Close has the reject role, so this closes the dialog.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(640, 480);
}

// Builds one tab page holding a filter box above a list. The list is appended to m_lists, so the
// order of the calls fixes each list's tab index.
QWidget *CollectionDialog::addList(const char *name, const QStringList &headings, const QList<QStringList> &rows)
{
    auto *page = new QWidget(m_tabs);
    page->setObjectName(QLatin1String("page") + QLatin1String(name));
    auto *layout = new QVBoxLayout(page);
    auto *filter = new QLineEdit(page);
    filter->setObjectName(QLatin1String("txtFilter") + QLatin1String(name));
    filter->setPlaceholderText(m_texts.String60);
    filter->setClearButtonEnabled(true);
    AccessibleNames::setName(filter, m_texts.String82);
    layout->addWidget(filter);
    auto *list = new QTreeWidget(page);
    list->setObjectName(QLatin1String("lst") + QLatin1String(name));
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setHeaderLabels(headings);
    QList<QTreeWidgetItem *> items;
    items.reserve(rows.size());
    for (const QStringList &row : rows)
        items << new QTreeWidgetItem(row);
    list->addTopLevelItems(items);
    // The first column takes the spare width, and the last no longer stretches.
    list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    list->header()->setStretchLastSection(false);
    layout->addWidget(list, 1);
    m_lists << list;
    // Every change of the typed text rechecks every row. Column 0 goes to the filter as the title
    // and the other columns as extra texts. The list is the connection's context.
    connect(filter, &QLineEdit::textChanged, list, [list](const QString &typed) {
        const GameFilter words(typed);
        for (int row = 0; row < list->topLevelItemCount(); ++row) {
            QTreeWidgetItem *item = list->topLevelItem(row);
            QStringList texts;
            for (int column = 1; column < item->columnCount(); ++column)
                texts << item->text(column);
            item->setHidden(!words.matches(item->text(0), texts));
        }
    });
    return page;
}

QList<QStringList> CollectionDialog::shownRows(int tab) const
{
    QList<QStringList> rows;
    // value() gives null for an index out of range, such as -1, so no rows come back then.
    const QTreeWidget *list = m_lists.value(tab);
    if (!list)
        return rows;
    // The heading row is written even when every row is hidden.
    QStringList heading;
    for (int column = 0; column < list->columnCount(); ++column)
        heading << list->headerItem()->text(column);
    rows << heading;
    for (int row = 0; row < list->topLevelItemCount(); ++row) {
        const QTreeWidgetItem *item = list->topLevelItem(row);
        if (item->isHidden())
            continue;
        QStringList fields;
        for (int column = 0; column < list->columnCount(); ++column)
            fields << item->text(column);
        rows << fields;
    }
    return rows;
}

void CollectionDialog::saveAs()
{
    const int tab = m_tabs->currentIndex();
    // The file names follow the tab order. The index is clamped, so -1 falls back to the first
    // name.
    const QString names[] = {QStringLiteral("missing-games.csv"), QStringLiteral("unknown-files.csv"),
                             QStringLiteral("identical-copies.csv")};
    // The dialog title is String195 with its '&' access-key marker removed.
    const QString file = m_prompts.saveFileName(this, QString(m_texts.String195).remove(QLatin1Char('&')),
                                                QDir::home().filePath(names[std::clamp(tab, 0, 2)]),
                                                QStringLiteral("CSV (*.csv)"));
    // An empty name ends here without writing anything.
    if (file.isEmpty())
        return;
    const WholeFile::Result written = WholeFile::write(file, csvOf(shownRows(tab)));
    // The failure text puts the file name and saveFailureText's words into String196, under the
    // dialog's own title.
    if (!written.ok())
        m_prompts.message(this, m_texts.String196.arg(file, saveFailureText({.file = written}, m_texts)), m_texts.String185,
                          PromptIcon::Exclamation, PromptButtons::Ok);
}
