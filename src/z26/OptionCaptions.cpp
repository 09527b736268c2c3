#include "z26/OptionCaptions.h"

namespace {

// Captions carry '&' before their access key; a message shows them plain.
QString plain(const QString &caption)
{
    QString text = caption;
    text.replace(QLatin1String("&&"), QLatin1String("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return text.trimmed();
}

} // namespace

QStringList optionCaptions(const QList<OptionPiece::Meaning> &meanings,
                           const QList<OptionPiece> &pieces, const LanguageTexts &texts)
{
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
        }
    }
    return captions;
}
