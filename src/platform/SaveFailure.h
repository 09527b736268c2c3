#pragma once
// Why a save failed, as values: the window words them in the player's language, logs and
// messages on stderr take englishReason.

#include "platform/IniText.h"
#include "platform/WholeFile.h"

#include <QString>

#include <optional>

struct SaveFailure
{
    // The file's own failure; ok() when the file was saved or not reached.
    WholeFile::Result file = {};
    // A write the file cannot hold, passed over while the others were saved.
    std::optional<IniText::Refused> refused = {};
    // What neither of the above says (a registry value's status), in English.
    QString other = {};
};

// "the file is read-only", "No space left on device", "[General] RomDir: a line break cannot
// be stored"...
QString englishReason(const SaveFailure &failure);
