#pragma once
// The one way a window ties its controls to the settings record: a table of rows, each a
// control (by object name), the record's field, and how the two convert. The field names the
// key: the row of SettingKeys (settings/IniSettings.h) that holds it.
//
// Conversions (SettingValues.h says how a value that does not fit its control shows):
//  - Check         a check box's state: "0" unticked, "1" ticked, "2" grey;
//  - ListPosition  a list's position: "0", "1", ... (the list is filled first);
//  - Text          a text box's text as it stands; for a list, the text of its item;
//  - Bar           a scroll bar's position, clamped to its range; `box` names the text box
//                  that shows it. The file keeps what the box shows (a count typed out of
//                  range included), the record keeps the bar's position.
//
// loadBoundControls walks the table in order and sets each control as a user's change would,
// so the dialogs' hand-written reactions run (a box set later can untick one set earlier).
// saveBoundControls writes every row's key to the settings file first, in the table's order,
// then every field of the record: the order the file and the tests have always seen.
// writeBoundControls writes the file alone.

#include "settings/IniSettings.h"

#include <QString>

#include <functional>
#include <span>

class QWidget;

struct SettingBinding
{
    enum As { Check, ListPosition, Text, Bar };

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

// Writes the controls' values to `settingsFile`, in the table's order (the main window at
// exit: its record stays as it was read).
void writeBoundControls(const QWidget *window, SettingTable table, const QString &settingsFile);

// GravaDados: writeBoundControls, then the same values into `record`.
void saveBoundControls(const QWidget *window, SettingTable table, IniSettings &record,
                       const QString &settingsFile);
