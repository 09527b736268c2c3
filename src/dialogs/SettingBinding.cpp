#include "dialogs/SettingBinding.h"

#include "dialogs/SettingValues.h"
#include "settings/modRegistry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QScrollBar>

namespace {

template <typename T>
T *control(const QWidget *window, const char *name)
{
    T *found = window->findChild<T *>(QLatin1String(name));
    Q_ASSERT_X(found, "SettingBinding", name);
    return found;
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
        if (auto *list = window->findChild<QComboBox *>(QLatin1String(row.control)))
            return list->currentText();
        return control<QLineEdit>(window, row.control)->text();
    case SettingBinding::Bar:
        return control<QLineEdit>(window, row.box)->text();
    }
    return QString();
}

// What the record receives: the same, but a bar's own position.
QString recordText(const QWidget *window, const SettingBinding &row)
{
    if (row.as == SettingBinding::Bar)
        return QString::number(control<QScrollBar>(window, row.control)->value());
    return fileText(window, row);
}

const SettingKey &keyOf(QString IniSettings::*field)
{
    for (const SettingKey &k : SettingKeys) {
        if (k.field == field)
            return k;
    }
    Q_UNREACHABLE();
}

} // namespace

void loadBoundControls(QWidget *window, SettingTable table, const IniSettings &record)
{
    for (const SettingBinding &row : table) {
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
            if (auto *list = window->findChild<QComboBox *>(QLatin1String(row.control)))
                list->setCurrentText(value);
            else
                control<QLineEdit>(window, row.control)->setText(value);
            break;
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

void writeBoundControls(const QWidget *window, SettingTable table, const QString &settingsFile)
{
    for (const SettingBinding &row : table) {
        const SettingKey &k = keyOf(row.field);
        modRegistry::WriteValue(settingsFile, QString::fromLatin1(k.section),
                                QString::fromLatin1(k.key), QStringLiteral("S"),
                                fileText(window, row));
    }
}

void saveBoundControls(const QWidget *window, SettingTable table, IniSettings &record,
                       const QString &settingsFile)
{
    writeBoundControls(window, table, settingsFile);
    // The record follows even when there is no settings file to write to.
    for (const SettingBinding &row : table)
        record.*row.field = recordText(window, row);
}
