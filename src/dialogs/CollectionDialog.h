#pragma once
// File > Collection: what the ROM folder holds of the software list (games/Collection.h): how
// many of its games, in words and as a bar, the figures of its entries, and the missing games, the unknown files and the identical copies, each list with a
// filter of its own. "Save as" writes the list in view, as filtered, to a CSV file chosen
// through the prompts. It opens on the first list that has rows, and reads and changes nothing
// in the ROM folder.

#include "games/Collection.h"

#include <QDialog>

struct LanguageTexts;
class Prompts;
class QLabel;
class QTabWidget;
class QTreeWidget;

class CollectionDialog : public QDialog
{
    Q_OBJECT
public:
    CollectionDialog(const Collection &collection, const LanguageTexts &texts, Prompts &prompts,
                     QWidget *parent = nullptr);

    // The rows the list of tab `tab` shows, as the CSV has them (a heading first).
    QList<QStringList> shownRows(int tab) const;

private:
    QWidget *addList(const char *name, const QStringList &headings, const QList<QStringList> &rows);
    void saveAs();

    const LanguageTexts &m_texts;
    Prompts &m_prompts;
    QLabel *m_figures = nullptr;
    QTabWidget *m_tabs = nullptr;
    QList<QTreeWidget *> m_lists;
};
