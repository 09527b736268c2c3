#pragma once
// The caption the user knows an option by, in the current language, for messages about it.

#include "z26/OptionString.h"
#include "localisation/LanguageTexts.h"

#include <QList>
#include <QStringList>

// One caption per meaning, in order; a frame rate carries its number ("Frames per second: 50").
QStringList optionCaptions(const QList<OptionPiece::Meaning> &meanings,
                           const QList<OptionPiece> &pieces, const LanguageTexts &texts);
