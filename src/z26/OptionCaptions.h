#pragma once
// The caption the user knows an option by, in the current language, for messages about it.

#include "z26/GameProperties.h"
#include "z26/OptionString.h"
#include "localisation/LanguageTexts.h"

#include <QList>
#include <QStringList>

// One caption per meaning, in order; a frame rate carries its number ("Frames per second: 50").
QStringList optionCaptions(const QList<OptionPiece::Meaning> &meanings,
                           const QList<OptionPiece> &pieces, const LanguageTexts &texts);

// The words of a game's property values (GameProperties.h) in the current language.
QString tvSystemWord(KnownGame::Tv tv, const LanguageTexts &texts);
QString controllerWord(GameProperties::Controller controller, const LanguageTexts &texts);
QString difficultyWord(GameProperties::Difficulty difficulty, const LanguageTexts &texts);
QString switchWord(GameProperties::Switch value, const LanguageTexts &texts);
// A game's own settings, each with its caption, Automatic left out: "TV system: PAL".
QStringList propertyCaptions(const GameProperties &properties, const LanguageTexts &texts);
// What Automatic comes to: "PAL, from the software list"; "chosen by z26" for no value.
QString automaticText(const QString &value, AutomaticReason reason, const LanguageTexts &texts);
