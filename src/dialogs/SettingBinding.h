#pragma once
// The one way a window ties its controls to the settings record: a table of rows, each a
// control (by object name), the record's field, and how the two convert. The field names the
// key: the row of SettingKeys (settings/IniSettings.h) that holds it. A row whose control does
// not exist is a programming error: missingControls() names it (the tests check every table),
// and the functions below log it and pass over the row instead of crashing.
//
// Conversions (SettingValues.h says how a value that does not fit its control shows):
//  - Check         a check box's state: "0" unticked, "1" ticked, "2" grey;
//  - ListPosition  a list's position: "0", "1", ... (the list is filled first);
//  - Text          a text box's text as it stands; for a list, the text of its item;
//  - ItemName      a list's item by the name it stands for (its data), whatever it shows;
//  - Bar           a scroll bar's position, clamped to its range; `box` names the text box
//                  that shows it. The file keeps what the box shows (a count typed out of
//                  range included), the record keeps the bar's position.
//
// loadBoundControls walks the table in order and sets each control as a user's change would,
// so the dialogs' hand-written reactions run (a box set later can untick one set earlier).
// saveBoundControls writes every row's key to the settings file first, in the table's order and
// in one save, then every field of the record: the order the file and the tests have always
// seen.

#include "settings/IniSettings.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <span>

class QWidget;

struct SettingBinding
{
    enum As { Check, ListPosition, Text, ItemName, Bar };

    const char *control;
    QString IniSettings::*field;
    As as;
    const char *box = nullptr; // Bar only
};

// A window's table: `const SettingBinding Bindings[] = {...}` passes as one.
using SettingTable = std::span<const SettingBinding>;

// Shows the record's values in the controls below `window`, row by row.
void loadBoundControls(QWidget *window, SettingTable table, const IniSettings &record);

// Runs `reaction` whenever a row's control changes, whether the user or the loading changed
// it (Qt sends nothing when a control is set to the value it already holds).
void connectBoundControls(QWidget *window, SettingTable table, const std::function<void()> &reaction);

// The rows whose control (or box) is missing below `window` or is not of the kind the row
// converts; empty when the table is sound.
QStringList missingControls(const QWidget *window, SettingTable table);

// What the settings file receives for each row, in the table's order (the main window writes
// these at exit; its record stays as it was read).
QList<SettingWrite> boundWrites(const QWidget *window, SettingTable table);

// GravaDados: the controls' values to `settingsFile` in one save (saveSettings), then the same
// values into `record`, which follows even when the file could not take them. The failure,
// when the save failed.
std::optional<SettingsNotSaved> saveBoundControls(const QWidget *window, SettingTable table, IniSettings &record,
                                                  const QString &settingsFile);
