/*
 * Turns the option pieces into one release's arguments. A first pass takes the window flag from
 * the video mode piece, the last one if there are several, because phosphor and the mode itself
 * need it wherever they stand. The second pass starts each piece from its written words. It then
 * chooses replacement words (said), whether to drop the piece (leftOut), and whether to list its
 * meaning as unhonoured (report).
 */
#include "z26/Z26Dialect.h"

#include "settings/Val.h"

namespace {

using F = Z26Release;
using M = OptionPiece;

QStringList asWritten(const OptionPiece &piece)
{
    // " -k1 -p5" gives "-k1" and "-p5"; the empty part before the leading space is skipped.
    return piece.text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// The launcher's modes (400x300, 320x240, 320x200, then 800x600, 640x480, 640x400 twice) as
// the nearest of 2.14-2.16's four (0 320x200, 1 320x240, 2 640x480, 3 800x600).
QString modeFor214(const QString &mode)
{
    // This is indexed by the launcher's mode, so "4" (640x480) gives "2". Text that is not a whole
    // number from 0 to 8 is passed on unchanged.
    static const char *const nearest[] = {"1", "1", "0", "3", "2", "2", "3", "2", "2"};
    bool whole = false;
    const int index = mode.trimmed().toInt(&whole);
    return whole && index >= 0 && index < 9 ? QLatin1String(nearest[index]) : mode;
}

} // namespace

Z26Arguments translateOptions(const QList<OptionPiece> &pieces, const Z26Release &release)
{
    Z26Arguments out;
    const F::Family f = release.family;
    // Picks out 2.06 within 2.04-2.06. A release known only by family has major 0, so it is
    // treated as 2.04-2.05.
    const bool is206 = release.major == 2 && release.minor == 6;
    const bool from212 = f >= F::V212;
    const bool from300 = f >= F::V300;
    bool windowed = false;
    for (const OptionPiece &piece : pieces)
        if (piece.meaning == M::VideoMode)
            windowed = piece.windowed;

    for (const OptionPiece &piece : pieces) {
        // For an unknown release every piece goes out as written, except the game's controllers
        // and cartridge, which are only reported.
        if (f == F::Unknown) {
            // A game's controllers and cartridge type have no words before 2.12, nor a number
            // the launcher could trust.
            if (piece.meaning >= M::LeftController)
                out.unhonoured.append(piece.meaning);
            else
                out.arguments << asWritten(piece);
            continue;
        }
        QStringList said = asWritten(piece);
        bool leftOut = false;
        bool report = false;
        switch (piece.meaning) {
        case M::ReverseJoystick:
            said = {from212 ? QStringLiteral("-w") : QStringLiteral("-j2")};
            break;
        case M::Mindlink: {
            // Only the value "2" means the right side; any other value is taken as left.
            const bool right = piece.value.trimmed() == QLatin1String("2");
            if (from212)
                said = {right ? QStringLiteral("-(ML") : QStringLiteral("-)ML")};
            else
                said = {right ? QStringLiteral("-i1") : QStringLiteral("-i2")};
            break;
        }
        case M::KeyboardPaddle:
            // Paddle 0 or 1 goes to the left port; a higher paddle goes to the right.
            if (from212)
                said = {Val(piece.value) <= 1 ? QStringLiteral("-)PC") : QStringLiteral("-(PC"),
                        QStringLiteral("-p") + piece.second};
            break;
        case M::LightGun:
            if (from212)
                said = {QStringLiteral("-)LG"), QStringLiteral("-l") + piece.value};
            break;
        case M::InterlacedGames:
            leftOut = report = f >= F::V400;
            break;
        case M::LowResolutions:
            if (from300)
                leftOut = report = true;
            else if ((f == F::V204 && !is206) || f == F::V214)
                said = {QStringLiteral("-e")};
            break;
        case M::Phosphor:
            if (f == F::V214)
                break;
            if (from300 || (f == F::V204 && !is206))
                leftOut = report = true;
            else // 2.06-2.13: only in a window, and "-f0" would mean 77
                leftOut = report = !(windowed && Val(piece.value) >= 1);
            break;
        case M::MaxScanlines:
            // The piece is dropped without being reported.
            leftOut = f >= F::V214;
            break;
        case M::PalColourLoss:
            leftOut = report = f == F::V402;
            break;
        case M::NotMonitorSpeed:
            leftOut = report = from300;
            break;
        case M::FrameRate:
            leftOut = from300;
            // "50" is dropped and reported; "60" is dropped silently.
            report = from300 && Val(piece.value) != 60;
            break;
        case M::LeftController:
        case M::RightController:
            leftOut = report = !from212;
            break;
        case M::Cartridge:
            leftOut = report = piece.value.isEmpty();
            break;
        case M::VideoMode:
            if (from300)
                said = {windowed ? QStringLiteral("-v10") : QStringLiteral("-v0")};
            else if (f == F::V214)
                said = {(windowed ? QStringLiteral("-v1") : QStringLiteral("-v")) + modeFor214(piece.value)};
            break;
        default:
            break;
        }
        if (report)
            out.unhonoured.append(piece.meaning);
        // said still holds the written words unless a case above replaced them.
        if (!leftOut)
            out.arguments << said;
    }
    return out;
}
