/*
 * Turns option pieces and a game's property values into the words a message shows, in the language
 * of the given LanguageTexts. optionCaptions walks the meanings in the order given and picks a
 * caption for each, filling in a piece's value or second where the caption carries one. The
 * property words feed propertyCaptions and the dialogs' text for Automatic. Captions that mark an
 * access key are stripped by plain before use.
 */
#include "z26/OptionCaptions.h"

namespace {

// Captions carry '&' before their access key; a message shows them plain.
QString plain(const QString &caption)
{
    QString text = caption;
    // A doubled '&' stands for a literal ampersand. It is parked as \x01 while single ones are
    // removed, then restored, so "Save && &Quit" becomes "Save & Quit".
    text.replace(QLatin1String("&&"), QLatin1String("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text.trimmed();
}

// A controller piece's value, z26's two letters, as the player knows the controller.
QString letterWord(const QString &letters, const LanguageTexts &texts)
{
    // Tries every controller except Automatic by its enum number, so an empty value never matches
    // Automatic's empty letters. Letters no controller has, such as a lowercase "pc", are returned
    // as they stand.
    for (int n = 1; n <= int(GameProperties::Controller::None); ++n) {
        const auto controller = GameProperties::Controller(n);
        if (controllerLetters(controller) == letters)
            return controllerWord(controller, texts);
    }
    return letters;
}

// The cartridge type a cartridge piece asks for, by z26's name of it.
QString cartridgeOf(const QList<OptionPiece> &pieces)
{
    // The first cartridge piece decides. Its second holds the scheme's name, so a piece whose
    // value is empty still names the type.
    for (const OptionPiece &piece : pieces)
        if (piece.meaning == OptionPiece::Cartridge)
            return piece.second;
    return QString();
}

} // namespace

QStringList optionCaptions(const QList<OptionPiece::Meaning> &meanings,
                           const QList<OptionPiece> &pieces, const LanguageTexts &texts)
{
    // The first piece of the meaning gives the value. A meaning with no piece gives an empty
    // string, and the caption then ends in a bare space.
    const auto valueOf = [&pieces](OptionPiece::Meaning meaning) {
        for (const OptionPiece &piece : pieces)
            if (piece.meaning == meaning)
                return piece.value;
        return QString();
    };
    QStringList captions;
    for (OptionPiece::Meaning meaning : meanings) {
        using M = OptionPiece;
        switch (meaning) {
        case M::ReverseJoystick: captions << plain(texts.String32); break;
        case M::AllDirections: captions << plain(texts.String33); break;
        case M::Mindlink: captions << plain(texts.String34); break;
        case M::MousePaddle: captions << plain(texts.String37); break;
        case M::TwoMousePaddles: captions << plain(texts.String39); break;
        case M::KeyboardPaddle: captions << plain(texts.String41); break;
        case M::LightGun: captions << plain(texts.String43); break;
        case M::LightGunAdjust: captions << plain(texts.String45); break;
        case M::InterlacedGames: captions << plain(texts.String20); break;
        case M::LowResolutions: captions << plain(texts.String21); break;
        case M::Phosphor: captions << plain(texts.String22); break;
        case M::ShowCounters: captions << plain(texts.String23); break;
        case M::MaxScanlines: captions << plain(texts.String24) + QLatin1Char(' ') + valueOf(meaning); break;
        case M::PalColourLoss: captions << plain(texts.String25); break;
        case M::NotMonitorSpeed: captions << plain(texts.String26); break;
        case M::FrameRate: captions << plain(texts.String29) + QLatin1Char(' ') + valueOf(meaning); break;
        case M::VideoMode: captions << plain(texts.String30); break;
        case M::Palette: captions << plain(texts.String28); break;
        case M::DifficultyP1: captions << plain(texts.String02); break;
        case M::DifficultyP2: captions << plain(texts.String03); break;
        // Port pieces hold z26's two letters as their value; letterWord turns them back into the
        // controller's word before it fills the caption's placeholder.
        case M::LeftController: captions << texts.String268.arg(letterWord(valueOf(meaning), texts)); break;
        case M::RightController: captions << texts.String269.arg(letterWord(valueOf(meaning), texts)); break;
        // The caption names the scheme from second rather than the -g number, since that number
        // depends on the release.
        case M::Cartridge: captions << texts.String270.arg(cartridgeOf(pieces)); break;
        }
    }
    return captions;
}

QString tvSystemWord(KnownGame::Tv tv, const LanguageTexts &texts)
{
    // Unknown, and any value without a case, gives an empty word.
    switch (tv) {
    case KnownGame::Tv::Ntsc: return texts.String253;
    case KnownGame::Tv::Pal: return texts.String254;
    case KnownGame::Tv::Pal60: return texts.String255;
    case KnownGame::Tv::Secam: return texts.String256;
    case KnownGame::Tv::Unknown: break;
    }
    return QString();
}

QString controllerWord(GameProperties::Controller controller, const LanguageTexts &texts)
{
    using C = GameProperties::Controller;
    switch (controller) {
    // Automatic uses the same text as the Automatic of difficultyWord and switchWord.
    case C::Automatic: return texts.String70;
    case C::Joystick: return texts.String169;
    case C::Paddles: return texts.String170;
    case C::Keypad: return texts.String171;
    case C::Driving: return texts.String172;
    case C::LightGun: return texts.String257;
    case C::Mindlink: return texts.String258;
    case C::KidVid: return texts.String259;
    case C::None: return texts.String260;
    }
    return QString();
}

QString difficultyWord(GameProperties::Difficulty difficulty, const LanguageTexts &texts)
{
    switch (difficulty) {
    case GameProperties::Difficulty::Automatic: return texts.String70;
    case GameProperties::Difficulty::A: return texts.String52;
    case GameProperties::Difficulty::B: return texts.String51;
    }
    return QString();
}

QString switchWord(GameProperties::Switch value, const LanguageTexts &texts)
{
    switch (value) {
    case GameProperties::Switch::Automatic: return texts.String70;
    case GameProperties::Switch::Off: return texts.String267;
    case GameProperties::Switch::On: return texts.String266;
    }
    return QString();
}

QString automaticText(const QString &value, AutomaticReason reason, const LanguageTexts &texts)
{
    // An empty value means nothing is known, so the reason is ignored; Z26Decides with a value
    // falls through to the same "chosen by z26" text.
    if (value.isEmpty())
        return texts.String265;
    switch (reason) {
    case AutomaticReason::SoftwareList: return texts.String261.arg(value);
    case AutomaticReason::FileName: return texts.String262.arg(value);
    case AutomaticReason::MainWindow: return texts.String263.arg(value);
    case AutomaticReason::Options: return texts.String264.arg(value);
    case AutomaticReason::Z26Knows: return texts.String332.arg(value);
    case AutomaticReason::Z26Decides: break;
    }
    return texts.String265;
}

QStringList propertyCaptions(const GameProperties &p, const LanguageTexts &texts)
{
    using P = GameProperties;
    QStringList captions;
    const auto add = [&captions](const QString &caption, const QString &value) {
        captions << caption + QStringLiteral(": ") + value;
    };
    if (p.tv != P::Tv::Automatic)
        add(texts.String322, p.tv == P::Tv::Ntsc ? texts.String253 : p.tv == P::Tv::Pal ? texts.String254 : texts.String256);
    if (p.leftDifficulty != P::Difficulty::Automatic)
        add(texts.String323, difficultyWord(p.leftDifficulty, texts));
    if (p.rightDifficulty != P::Difficulty::Automatic)
        add(texts.String324, difficultyWord(p.rightDifficulty, texts));
    if (p.leftController != P::Controller::Automatic)
        add(texts.String325, controllerWord(p.leftController, texts));
    if (p.rightController != P::Controller::Automatic)
        add(texts.String326, controllerWord(p.rightController, texts));
    if (p.swapPorts != P::Switch::Automatic)
        add(texts.String327, switchWord(p.swapPorts, texts));
    // The cartridge has no Automatic value of its own: an empty optional stands for it, and a set
    // one is shown by its scheme name.
    if (p.cartridge)
        add(texts.String328, schemeName(*p.cartridge));
    return captions;
}
