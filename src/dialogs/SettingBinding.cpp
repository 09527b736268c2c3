/*
 * Moves values between the controls a table names and a settings record or file. Each row names a
 * control by object name, a conversion kind and a field of IniSettings. rowIsSound checks that the
 * named controls exist with the kind the conversion needs, and every other function skips rows
 * that fail it, so one missing control costs only its own setting. loadBoundControls fills the
 * controls from the record, connectBoundControls hooks their change signals, and saveBoundControls
 * writes the file from boundWrites and then copies the same values into the record.
 */
#include "dialogs/SettingBinding.h"

#include "dialogs/SettingValues.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QScrollBar>

Q_LOGGING_CATEGORY(lcBinding, "kelpa.settings")

namespace {

template <typename T>
T *control(const QWidget *window, const char *name)
{
    // A null name gives no control; findChild searches all descendants by object name and type.
    return name ? window->findChild<T *>(QLatin1String(name)) : nullptr;
}

// The control a row shows its value in has the kind its conversion needs.
bool rowIsSound(const QWidget *window, const SettingBinding &row)
{
    switch (row.as) {
    case SettingBinding::Check:
        return control<QCheckBox>(window, row.control);
    case SettingBinding::ListPosition:
    case SettingBinding::ItemName:
        return control<QComboBox>(window, row.control);
    case SettingBinding::Text:
        // A text row may show in either an editable list or a line edit, and the list is tried
        // first throughout the file.
        return control<QComboBox>(window, row.control) || control<QLineEdit>(window, row.control);
    case SettingBinding::Bar:
        // A bar row needs its bar and, under box, the line edit that shows its number.
        return control<QScrollBar>(window, row.control) && control<QLineEdit>(window, row.box);
    }
    // Reached only for a kind outside the enum.
    return false;
}

bool usable(const QWidget *window, const SettingBinding &row)
{
    if (rowIsSound(window, row))
        return true;
    // Loading and saving log each unusable row; missingControls makes the same check without
    // logging.
    qCCritical(lcBinding) << "no control" << row.control << "for the setting"
                          << settingKeyOf(row.field).key << "in" << window->objectName();
    return false;
}

// What the settings file receives for a row.
QString fileText(const QWidget *window, const SettingBinding &row)
{
    switch (row.as) {
    case SettingBinding::Check:
        return settingFromCheckState(control<QCheckBox>(window, row.control)->checkState());
    case SettingBinding::ListPosition:
        return QString::number(control<QComboBox>(window, row.control)->currentIndex());
    case SettingBinding::Text:
        if (auto *list = control<QComboBox>(window, row.control))
            return list->currentText();
        return control<QLineEdit>(window, row.control)->text();
    case SettingBinding::ItemName:
        return control<QComboBox>(window, row.control)->currentData().toString();
    case SettingBinding::Bar:
        // The file gets the box's text rather than the bar's position; loading sets the two equal.
        return control<QLineEdit>(window, row.box)->text();
    }
    return QString();
}

// What the record receives: the same, but a bar's own position.
QString recordText(const QWidget *window, const SettingBinding &row)
{
    // Bar rows are the only rows where the record and the file can get different text.
    if (row.as == SettingBinding::Bar)
        return QString::number(control<QScrollBar>(window, row.control)->value());
    return fileText(window, row);
}

} // namespace

QStringList missingControls(const QWidget *window, SettingTable table)
{
    QStringList missing;
    for (const SettingBinding &row : table) {
        if (!rowIsSound(window, row))
            missing << QLatin1String(row.control);
    }
    return missing;
}

void loadBoundControls(QWidget *window, SettingTable table, const IniSettings &record)
{
    for (const SettingBinding &row : table) {
        if (!usable(window, row))
            continue;
        // The field is read through the row's member pointer into the record.
        const QString &value = record.*row.field;
        switch (row.as) {
        case SettingBinding::Check:
            control<QCheckBox>(window, row.control)->setCheckState(checkStateFromSetting(value));
            break;
        case SettingBinding::ListPosition: {
            auto *list = control<QComboBox>(window, row.control);
            list->setCurrentIndex(listPositionFromSetting(value, list->count()));
            break;
        }
        case SettingBinding::Text:
            if (auto *list = control<QComboBox>(window, row.control))
                list->setCurrentText(value);
            else
                control<QLineEdit>(window, row.control)->setText(value);
            break;
        case SettingBinding::ItemName: {
            auto *list = control<QComboBox>(window, row.control);
            // An item is matched by its data, not its caption; a value that no item carries makes
            // findData return -1.
            list->setCurrentIndex(list->findData(value));
            break;
        }
        case SettingBinding::Bar: {
            auto *bar = control<QScrollBar>(window, row.control);
            bar->setValue(clampedFromSetting(value, bar->minimum(), bar->maximum()));
            // A bar that did not move still shows its value in its box: what the box shows
            // is what gets saved.
            control<QLineEdit>(window, row.box)->setText(QString::number(bar->value()));
            break;
        }
        }
    }
}

void connectBoundControls(QWidget *window, SettingTable table, const std::function<void()> &reaction)
{
    for (const SettingBinding &row : table) {
        // The control's kind picks the signal, and a missing control casts to null and is passed
        // over. For bar rows only the bar is connected, not its box. The connections use window as
        // their context, so they end when the window does.
        QWidget *w = control<QWidget>(window, row.control);
        if (auto *box = qobject_cast<QCheckBox *>(w))
            QObject::connect(box, &QCheckBox::stateChanged, window, reaction);
        else if (auto *list = qobject_cast<QComboBox *>(w))
            QObject::connect(list, &QComboBox::currentIndexChanged, window, reaction);
        else if (auto *text = qobject_cast<QLineEdit *>(w))
            QObject::connect(text, &QLineEdit::textChanged, window, reaction);
        else if (auto *bar = qobject_cast<QScrollBar *>(w))
            QObject::connect(bar, &QScrollBar::valueChanged, window, reaction);
    }
}

QList<SettingWrite> boundWrites(const QWidget *window, SettingTable table)
{
    QList<SettingWrite> writes;
    for (const SettingBinding &row : table) {
        if (usable(window, row))
            writes.append({row.field, fileText(window, row)});
    }
    return writes;
}

std::optional<SettingsNotSaved> saveBoundControls(const QWidget *window, SettingTable table, IniSettings &record,
                                                  const QString &settingsFile)
{
    // The file is written first, in one call, with every usable row. The record is then updated
    // from the same controls whatever that call returned, so after a failed save the record still
    // holds the dialog's values.
    const std::optional<SettingsNotSaved> saved = saveSettings(settingsFile, boundWrites(window, table));
    for (const SettingBinding &row : table) {
        // rowIsSound is used here instead of usable, so a broken row is logged only once per save,
        // by boundWrites.
        if (rowIsSound(window, row))
            record.*row.field = recordText(window, row);
    }
    return saved;
}
