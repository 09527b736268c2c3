/*
 * Turns a game's own properties, what the launcher knows of the game and the global option pieces
 * into the pieces z26 receives, and works out what each property comes to under Automatic for the
 * dialogs. gamePieces copies the global pieces into a Pieces list, lets each set property replace
 * the pieces of its meaning or port, adds the launcher's palette and cartridge switches where the
 * property is Automatic, then sorts by meaning. automaticProperties reads the same global pieces
 * without changing them and, for each property, takes the first source that says something: the
 * options, z26's CRC tables, the software list or the file name. portSetBy and controllerOf serve
 * both paths, so a controller piece is judged the same way when it is replaced and when it is
 * shown.
 */
#include "z26/GameProperties.h"

#include "z26/Z26Tables.h"

#include "settings/Val.h"

#include <algorithm>

namespace {

using M = OptionPiece;
using P = GameProperties;
using F = Z26Release;

enum class Port { Left, Right };

// True for Unknown and for the families from V204 to V214 by their order in the enum; only these
// get the launcher's palette for a PAL game.
bool isTwoX(F::Family family)
{
    return family == F::Unknown || (family >= F::V204 && family <= F::V214);
}

// The port a global piece sets a controller on, if it does.
std::optional<Port> portSetBy(const OptionPiece &piece)
{
    // A Mindlink value of 2 is the right side and any other value the left. A keyboard paddle
    // numbered 0 or 1 is the left port and 2 or 3 the right, so a value of "3" gives Right.
    // Meanings without a case set no port, which keeps them out of controller replacement.
    switch (piece.meaning) {
    case M::Mindlink:
        return Val(piece.value) == 2 ? Port::Right : Port::Left;
    case M::KeyboardPaddle:
        return Val(piece.value) <= 1 ? Port::Left : Port::Right;
    case M::LightGun:
    case M::LeftController:
        return Port::Left;
    case M::RightController:
        return Port::Right;
    default:
        return std::nullopt;
    }
}

// The controller a global piece sets.
P::Controller controllerOf(const OptionPiece &piece)
{
    // Callers pass only pieces that portSetBy gives a port; every meaning other than Mindlink and
    // KeyboardPaddle answers LightGun.
    switch (piece.meaning) {
    case M::Mindlink: return P::Controller::Mindlink;
    case M::KeyboardPaddle: return P::Controller::Paddles;
    default: return P::Controller::LightGun;
    }
}

// Shorthand for a piece whose value and second default to empty, as the plain switches added by
// onOff carry neither.
OptionPiece piece(OptionPiece::Meaning meaning, const QString &text, const QString &value = {}, const QString &second = {})
{
    return OptionPiece{meaning, text, value, second, false};
}

// The palette the launcher adds under Automatic, as z26's number.
std::optional<int> launcherPalette(const Z26Release &release, const KnownGame &known)
{
    // Worked cases: a PAL game gets 1 on a release isTwoX accepts and nothing on any other, PAL60
    // always gets 1, SECAM always 2, and NTSC or Unknown get nothing.
    switch (known.tv) {
    case KnownGame::Tv::Pal: return isTwoX(release.family) ? std::optional<int>(1) : std::nullopt;
    case KnownGame::Tv::Pal60: return 1;
    case KnownGame::Tv::Secam: return 2;
    default: return std::nullopt;
    }
}

// What the launcher knows of the cartridge and the release makes of it under Automatic.
struct CartridgeVerdict
{
    // gSwitch is the -g number to send, if any; scheme names what it stands for and matters only
    // when gSwitch is set. cannotRun holds the type name reported when the game cannot be started.
    std::optional<int> gSwitch;
    Z26Scheme scheme = Z26Scheme::Atari4K; // with gSwitch
    std::optional<QString> cannotRun;
};

QString slotTypeName(const QString &slot)
{
    // Example: "a26_f4" becomes "F4"; a slot without the prefix is only upper-cased.
    QString type = slot;
    if (type.startsWith(QLatin1String("a26_")))
        type.remove(0, 4);
    return type.toUpper();
}

CartridgeVerdict cartridgeVerdict(const Z26Release &release, const KnownGame &known)
{
    // A slot no z26 runs is refused before the release is looked at, and the slot's own type
    // becomes the reported name.
    if (runsInNoZ26(known.slot))
        return {std::nullopt, Z26Scheme::Atari4K, slotTypeName(known.slot)};
    // Only the V214 family is ever sent a cartridge switch; an unknown or empty ROM size gives an
    // empty verdict, leaving the choice to z26.
    if (release.family != F::V214 || known.romSize <= 0)
        return {};
    const std::optional<Z26Scheme> needed = schemeOfSlot(known.slot, known.romSize, known.superchipRam.value_or(false));
    // Nothing is sent when the slot gives no scheme, or when the release's own guess from size and
    // CRC already comes to the same scheme.
    if (!needed || sameScheme(*needed, scheme216(known.romSize, known.romCrc)))
        return {};
    // If the release has a number for the needed scheme it is sent; otherwise the scheme's name
    // comes back as the reason the game cannot run.
    if (const std::optional<int> number = schemeSwitch(*needed, known.romSize, release))
        return {number, *needed, std::nullopt};
    return {std::nullopt, *needed, schemeName(*needed)};
}

// A working copy of the global pieces that the game's properties edit. put keeps at most one piece
// of the meaning it adds, and pieces keep their order until ordered() sorts them.
class Pieces
{
public:
    explicit Pieces(const QList<OptionPiece> &global) : m_pieces(global) {}

    bool has(OptionPiece::Meaning meaning) const
    {
        return std::any_of(m_pieces.cbegin(), m_pieces.cend(), [meaning](const OptionPiece &p) { return p.meaning == meaning; });
    }
    void remove(OptionPiece::Meaning meaning)
    {
        m_pieces.removeIf([meaning](const OptionPiece &p) { return p.meaning == meaning; });
    }
    void put(const OptionPiece &piece)
    {
        // Removing first means a property never adds a second piece of its meaning, even where the
        // global list held several.
        remove(piece.meaning);
        m_pieces.append(piece);
    }
    void onOff(OptionPiece::Meaning meaning, bool on, const QString &text)
    {
        // Off removes every piece of the meaning; on adds the switch only if it is absent, so an
        // existing global piece keeps its own text.
        if (!on)
            remove(meaning);
        else if (!has(meaning))
            put(piece(meaning, text));
    }
    void controller(Port port, P::Controller wanted)
    {
        // Automatic leaves this port's global pieces untouched.
        if (wanted == P::Controller::Automatic)
            return;
        // A global piece that says the same stays, with its sensitivity or cycles.
        bool kept = false;
        // Drops every piece that sets this port except the first one that already asks for the
        // wanted controller through its own meaning (Mindlink, keyboard paddle or light gun).
        // Port-letter pieces are never kept, so they are always rewritten.
        m_pieces.removeIf([&](const OptionPiece &p) {
            if (portSetBy(p) != port)
                return false;
            if (!kept && controllerOf(p) == wanted && p.meaning != M::LeftController && p.meaning != M::RightController) {
                kept = true;
                return false;
            }
            return true;
        });
        if (kept)
            return;
        const bool left = port == Port::Left;
        // Example: Mindlink on the right gives " -j2" with value "2", which portSetBy reads back
        // as Right.
        if (wanted == P::Controller::Mindlink) {
            const QString side = left ? QStringLiteral("1") : QStringLiteral("2");
            m_pieces.append(piece(M::Mindlink, QStringLiteral(" -j") + side, side));
            return;
        }
        // Any other controller becomes the port's letter piece, " -)" on the left and " -(" on the
        // right; Paddles on the right gives " -(PC".
        const QString letters = controllerLetters(wanted);
        m_pieces.append(piece(left ? M::LeftController : M::RightController,
                              (left ? QStringLiteral(" -)") : QStringLiteral(" -(")) + letters, letters));
    }
    // In the option string's order; the pieces of one meaning keep theirs.
    QList<OptionPiece> ordered() const
    {
        QList<OptionPiece> out = m_pieces;
        // The meaning enum's order stands for the option string's order, so a piece that put
        // appended at the end moves back to where its meaning belongs.
        std::stable_sort(out.begin(), out.end(), [](const OptionPiece &a, const OptionPiece &b) { return a.meaning < b.meaning; });
        return out;
    }

private:
    QList<OptionPiece> m_pieces;
};

std::optional<P::Controller> listController(const QString &joyport)
{
    // An empty joyport means the list names no controller, which counts as a joystick. An
    // unrecognised word gives no value, and the caller then leaves the choice to z26.
    if (joyport.isEmpty() || joyport == QLatin1String("joy"))
        return P::Controller::Joystick;
    if (joyport == QLatin1String("pad"))
        return P::Controller::Paddles;
    if (joyport == QLatin1String("keypad"))
        return P::Controller::Keypad;
    if (joyport == QLatin1String("wheel"))
        return P::Controller::Driving;
    if (joyport == QLatin1String("lightgun"))
        return P::Controller::LightGun;
    if (joyport == QLatin1String("kidvid"))
        return P::Controller::KidVid;
    return std::nullopt;
}

AutomaticValue<P::Controller> automaticController(const QList<OptionPiece> &global, Port port, const KnownGame &known,
                                                  const std::optional<Z26Knows> &z26)
{
    // Sources are tried in turn: a global piece for the port (the only case that is sent), z26's
    // CRC table unless it says Automatic, then the software list for a listed game. If none
    // applies, the value is empty with reason Z26Decides.
    for (const OptionPiece &p : global) {
        if (portSetBy(p) == port)
            return {controllerOf(p), AutomaticReason::Options, true};
    }
    if (z26) {
        if (const P::Controller plugged = port == Port::Left ? z26->left : z26->right; plugged != P::Controller::Automatic)
            return {plugged, AutomaticReason::Z26Knows, false};
    }
    if (known.listed) {
        if (const auto fromList = listController(port == Port::Left ? known.leftController : known.rightController))
            return {fromList, AutomaticReason::SoftwareList, false};
    }
    return {};
}

} // namespace

KnownGame::Tv KnownGame::tvOf(QStringView text)
{
    // Comparison is exact and case-sensitive, so "pal" is Unknown.
    if (text == u"NTSC")
        return Tv::Ntsc;
    if (text == u"PAL")
        return Tv::Pal;
    if (text == u"PAL60")
        return Tv::Pal60;
    if (text == u"SECAM")
        return Tv::Secam;
    return Tv::Unknown;
}

QString controllerLetters(GameProperties::Controller controller)
{
    // Indexed by the controller enum's position: Automatic maps to the empty string and None, the
    // last, to "NC". The table has to stay in the enum's order.
    static const char *const letters[] = {"", "JS", "PC", "KP", "DC", "LG", "ML", "KV", "NC"};
    return QLatin1String(letters[int(controller)]);
}

QList<GameProperties::Controller> controllerChoices(const Z26Release &release)
{
    // Families from V212 on can be told every controller; earlier ones get only Mindlink besides
    // Automatic.
    if (release.family >= F::V212) {
        return {P::Controller::Automatic, P::Controller::Joystick, P::Controller::Paddles, P::Controller::Keypad,
                P::Controller::Driving, P::Controller::LightGun, P::Controller::Mindlink, P::Controller::KidVid,
                P::Controller::None};
    }
    return {P::Controller::Automatic, P::Controller::Mindlink};
}

bool wantsSuperchipTest(const Z26Release &release, const KnownGame &known)
{
    // Matches cartridgeVerdict's V214 path: only a listed slot with a ROM of 0x2000, 0x4000 or
    // 0x8000 bytes asks for the ROM's superchip RAM to be read.
    return release.family == F::V214 && !known.slot.isEmpty()
           && (known.romSize == 0x2000 || known.romSize == 0x4000 || known.romSize == 0x8000);
}

GamePieces gamePieces(const QList<OptionPiece> &global, const Z26Release &release,
                      const GameProperties &properties, const KnownGame &known)
{
    GamePieces out;
    Pieces pieces(global);

    if (properties.tv != P::Tv::Automatic) {
        // Example: Pal is 2 in the property enum, because Automatic comes first, so it becomes
        // "1".
        const QString number = QString::number(int(properties.tv) - 1); // NTSC 0, PAL 1, SECAM 2
        pieces.put(piece(M::Palette, QStringLiteral(" -c") + number, number));
    } else if (!pieces.has(M::Palette)) {
        if (const std::optional<int> palette = launcherPalette(release, known))
            pieces.put(piece(M::Palette, QStringLiteral(" -c%1").arg(*palette), QString::number(*palette)));
    }

    // Difficulty A puts the switch in and B takes any global one out; Automatic keeps the main
    // window's choice.
    if (properties.leftDifficulty != P::Difficulty::Automatic)
        pieces.onOff(M::DifficultyP1, properties.leftDifficulty == P::Difficulty::A, QStringLiteral(" -0"));
    if (properties.rightDifficulty != P::Difficulty::Automatic)
        pieces.onOff(M::DifficultyP2, properties.rightDifficulty == P::Difficulty::A, QStringLiteral(" -1"));
    if (properties.swapPorts != P::Switch::Automatic)
        pieces.onOff(M::ReverseJoystick, properties.swapPorts == P::Switch::On, QStringLiteral(" -J1"));
    pieces.controller(Port::Left, properties.leftController);
    pieces.controller(Port::Right, properties.rightController);

    if (properties.cartridge) {
        // A chosen type is always sent. When the release has no number for it, the text is a bare
        // " -g" with an empty value, and second still names the scheme for the captions.
        const std::optional<int> number = schemeSwitch(*properties.cartridge, known.romSize, release);
        const QString value = number ? QString::number(*number) : QString();
        pieces.put(piece(M::Cartridge, QStringLiteral(" -g") + value, value, schemeName(*properties.cartridge)));
    } else {
        // Only the Automatic path can mark a game as unable to run; a chosen type never sets
        // cannotRun.
        const CartridgeVerdict verdict = cartridgeVerdict(release, known);
        out.cannotRun = verdict.cannotRun;
        if (verdict.gSwitch)
            pieces.put(piece(M::Cartridge, QStringLiteral(" -g%1").arg(*verdict.gSwitch),
                             QString::number(*verdict.gSwitch), schemeName(verdict.scheme)));
    }
    out.pieces = pieces.ordered();
    return out;
}

AutomaticProperties automaticProperties(const QList<OptionPiece> &global, const Z26Release &release,
                                        const KnownGame &known)
{
    AutomaticProperties shown;
    // z26's tables are consulted only for a known CRC; without one, every Z26Knows source is
    // skipped.
    const std::optional<Z26Knows> z26 = known.romCrc ? z26Knows(release, *known.romCrc) : std::nullopt;
    const auto pieceOf = [&global](OptionPiece::Meaning meaning) -> const OptionPiece * {
        for (const OptionPiece &p : global) {
            if (p.meaning == meaning)
                return &p;
        }
        return nullptr;
    };

    if (const OptionPiece *palette = pieceOf(M::Palette)) {
        static const KnownGame::Tv byNumber[] = {KnownGame::Tv::Ntsc, KnownGame::Tv::Pal, KnownGame::Tv::Secam};
        // Numbers 0 to 2 map to NTSC, PAL and SECAM. Any other number leaves the value unknown but
        // still reports Options, and the value counts as sent.
        const int number = int(Val(palette->value));
        shown.tv = {number >= 0 && number <= 2 ? std::optional(byNumber[number]) : std::nullopt, AutomaticReason::Options, true};
    } else if (known.tv != KnownGame::Tv::Unknown) {
        const AutomaticReason from = known.tvFrom == KnownGame::From::FileName ? AutomaticReason::FileName
                                                                               : AutomaticReason::SoftwareList;
        shown.tv = {known.tv, from, launcherPalette(release, known).has_value()};
    } else if (z26 && z26->tv != KnownGame::Tv::Unknown) {
        shown.tv = {z26->tv, AutomaticReason::Z26Knows, false};
    }

    const auto difficulty = [&pieceOf](OptionPiece::Meaning meaning) -> AutomaticValue<P::Difficulty> {
        // Difficulty is read only from the main window's pieces: a piece present means A and sent,
        // and no piece means B.
        const bool hard = pieceOf(meaning) != nullptr;
        return {hard ? P::Difficulty::A : P::Difficulty::B, AutomaticReason::MainWindow, hard};
    };
    shown.leftDifficulty = difficulty(M::DifficultyP1);
    shown.rightDifficulty = difficulty(M::DifficultyP2);
    // z26's table can raise only the right difficulty to A, and only when the main window has not
    // already sent one.
    if (z26 && z26->rightDifficultyA && !shown.rightDifficulty.sent)
        shown.rightDifficulty = {P::Difficulty::A, AutomaticReason::Z26Knows, false};
    const bool swapped = pieceOf(M::ReverseJoystick) != nullptr;
    shown.swapPorts = {swapped ? P::Switch::On : P::Switch::Off, AutomaticReason::Options, swapped};
    // z26 swaps the ports of some games itself (a swap asked for on top swaps them back).
    if (z26 && z26->swapsPorts && !swapped)
        shown.swapPorts = {P::Switch::On, AutomaticReason::Z26Knows, false};
    shown.leftController = automaticController(global, Port::Left, known, z26);
    shown.rightController = automaticController(global, Port::Right, known, z26);

    if (!known.slot.isEmpty()) {
        const std::optional<Z26Scheme> scheme = schemeOfSlot(known.slot, known.romSize, known.superchipRam.value_or(false));
        // The slot's scheme is shown for any release, but it counts as sent only when
        // cartridgeVerdict would send a -g number.
        shown.cartridge = {scheme, AutomaticReason::SoftwareList, cartridgeVerdict(release, known).gSwitch.has_value()};
    }
    return shown;
}
