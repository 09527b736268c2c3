#pragma once
// A game's properties (z26/GameProperties.h): TV system, difficulties, controllers, swap ports
// and cartridge type, each "Automatic" unless the player chose otherwise. Under a control left
// at Automatic a grey line says what Automatic comes to for this game, and why. The choices
// offered are those the installed z26 release can be told. It is given plain values and gives
// the choices back (chosen()); keeping them is the caller's.

#include "z26/GameProperties.h"
#include "z26/Z26Release.h"

#include <QDialog>
#include <QList>

struct LanguageTexts;
class QComboBox;
class QGridLayout;
class QLabel;

class GamePropertiesDialog : public QDialog
{
    Q_OBJECT
public:
    struct Game
    {
        QString title;   // the list's title; the file's name when unknown
        QString file;    // the entry as the list names it
        Z26Release release;
        AutomaticProperties automatic;
        GameProperties properties;
    };

    GamePropertiesDialog(const Game &game, const LanguageTexts &texts, QWidget *parent = nullptr);

    GameProperties chosen() const;

private:
    struct Row
    {
        QComboBox *box = nullptr;
        QLabel *automatic = nullptr;
    };
    // A caption, its choices (Automatic first, its value in each item's data) and the grey line.
    Row addRow(const char *name, const QString &caption, const QList<QPair<QString, int>> &choices, int current,
               const QString &automatic);

    QGridLayout *m_grid = nullptr;
    QList<Row> m_rows;
};
