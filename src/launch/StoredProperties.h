#pragma once
// A game's properties as the game store keeps them (games/GameStore.h): a map of names to
// words, holding only what differs from Automatic. The words are z26's own where it has them
// ("PC", "F8SC"), so a store stays readable whatever the language; a name or word this program
// does not know reads as Automatic.

#include "games/GameInfo.h"
#include "games/GameStore.h"
#include "z26/GameProperties.h"

#include <QMap>
#include <QString>

#include <optional>

QMap<QString, QString> storedProperties(const GameProperties &properties);
GameProperties propertiesFromStore(const QMap<QString, QString> &stored);

// The store's key of a game the catalogue identified: the print of the ROM its launch starts.
// None while it is not identified.
std::optional<GamePrint> printOf(const GameInfo &info);
