#pragma once
// The games the user marked as favourites, by list name. A name is all that is kept, so a
// favourite follows the ROM folder only where a game of the same name is found there.
// The list lives in a file of its own (GameNameFile), read at start; each change is applied to
// the file as it is then, under its lock, so two launchers open at once lose nothing.
// When the file cannot be read or written, the list this run holds goes on. Without a file (no
// settings file to keep it beside) the list lives for this run only.

#include "platform/SaveFailure.h"

#include <QSet>
#include <QString>
#include <QStringList>

class Favourites
{
public:
    explicit Favourites(const QString &file = QString());

    QString file() const { return m_file; }
    bool contains(const QString &name) const { return m_names.contains(name); }
    bool isEmpty() const { return m_names.isEmpty(); }

    // Marks or unmarks `name`. The change holds for this run even when the file cannot take
    // it; false then, with the reason in `error`.
    bool set(const QString &name, bool favourite, SaveFailure *error);

private:
    QString m_file;
    QSet<QString> m_names;
};
