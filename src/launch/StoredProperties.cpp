/*
 * Converts GameProperties to the game store's map of names to words and back. Each field has a key
 * and a word function that gives an empty word for Automatic; put leaves empty words out, so the
 * map holds only what differs from Automatic. Reading looks up each key and searches the enum
 * values for the one whose word matches, falling back to T(0). The cartridge scheme is searched
 * the same way but stays unset when nothing matches.
 */
#include "launch/StoredProperties.h"

namespace {

// Writing and reading both use these keys; changing one makes stores already written read
// Automatic for that field.
const QString kTv = QStringLiteral("tv");
const QString kLeftDifficulty = QStringLiteral("leftDifficulty");
const QString kRightDifficulty = QStringLiteral("rightDifficulty");
const QString kLeftController = QStringLiteral("leftController");
const QString kRightController = QStringLiteral("rightController");
const QString kSwapPorts = QStringLiteral("swapPorts");
const QString kCartridge = QStringLiteral("cartridge");

// Automatic has no word, so put leaves the field out of the map.
QString tvWord(GameProperties::Tv tv)
{
    switch (tv) {
    case GameProperties::Tv::Ntsc: return QStringLiteral("NTSC");
    case GameProperties::Tv::Pal: return QStringLiteral("PAL");
    case GameProperties::Tv::Secam: return QStringLiteral("SECAM");
    case GameProperties::Tv::Automatic: break;
    }
    return {};
}

QString difficultyWord(GameProperties::Difficulty difficulty)
{
    switch (difficulty) {
    case GameProperties::Difficulty::A: return QStringLiteral("A");
    case GameProperties::Difficulty::B: return QStringLiteral("B");
    case GameProperties::Difficulty::Automatic: break;
    }
    return {};
}

QString switchWord(GameProperties::Switch value)
{
    switch (value) {
    case GameProperties::Switch::On: return QStringLiteral("on");
    case GameProperties::Switch::Off: return QStringLiteral("off");
    case GameProperties::Switch::Automatic: break;
    }
    return {};
}

// The value whose word is `word`; Automatic (the first) when none is.
template <typename T, typename Word>
T valueOf(const QString &word, int last, Word wordOf)
{
    // Values T(1) to T(last) are tried in turn, so the named values must be numbered without gaps
    // above T(0). A missing key gives an empty word, which matches nothing and yields T(0).
    for (int n = 1; n <= last; ++n)
        if (!word.isEmpty() && wordOf(T(n)) == word)
            return T(n);
    return T(0);
}

// An empty word is never stored, so a missing key and Automatic are the same thing in the store.
void put(QMap<QString, QString> &map, const QString &name, const QString &word)
{
    if (!word.isEmpty())
        map.insert(name, word);
}

} // namespace

QMap<QString, QString> storedProperties(const GameProperties &p)
{
    QMap<QString, QString> map;
    put(map, kTv, tvWord(p.tv));
    put(map, kLeftDifficulty, difficultyWord(p.leftDifficulty));
    put(map, kRightDifficulty, difficultyWord(p.rightDifficulty));
    put(map, kLeftController, controllerLetters(p.leftController));
    put(map, kRightController, controllerLetters(p.rightController));
    put(map, kSwapPorts, switchWord(p.swapPorts));
    if (p.cartridge)
        put(map, kCartridge, schemeName(*p.cartridge));
    return map;
}

GameProperties propertiesFromStore(const QMap<QString, QString> &stored)
{
    using P = GameProperties;
    GameProperties p;
    p.tv = valueOf<P::Tv>(stored.value(kTv), int(P::Tv::Secam), tvWord);
    p.leftDifficulty = valueOf<P::Difficulty>(stored.value(kLeftDifficulty), int(P::Difficulty::B), difficultyWord);
    p.rightDifficulty = valueOf<P::Difficulty>(stored.value(kRightDifficulty), int(P::Difficulty::B), difficultyWord);
    // The search stops at Controller::None, so only values up to it are found from the store.
    p.leftController = valueOf<P::Controller>(stored.value(kLeftController), int(P::Controller::None), controllerLetters);
    p.rightController = valueOf<P::Controller>(stored.value(kRightController), int(P::Controller::None), controllerLetters);
    p.swapPorts = valueOf<P::Switch>(stored.value(kSwapPorts), int(P::Switch::On), switchWord);
    const QString scheme = stored.value(kCartridge);
    // The search starts at 0 and the optional stays unset when the key is missing or no name
    // matches. The loop does not stop at a match, so if two schemes had one name the later one
    // would win.
    for (int n = 0; n <= int(Z26Scheme::EconoBanking) && !scheme.isEmpty(); ++n)
        if (schemeName(Z26Scheme(n)) == scheme)
            p.cartridge = Z26Scheme(n);
    return p;
}

std::optional<GamePrint> printOf(const GameInfo &info)
{
    // A negative ROM size means the catalogue has not identified the game, so it has no key yet;
    // otherwise size and CRC together make the print.
    if (info.romSize < 0)
        return std::nullopt;
    return GamePrint{info.romSize, info.romCrc};
}
