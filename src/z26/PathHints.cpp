/*
 * Finds the TV words and bank-switching tags that z26 4.x reads from a ROM path, and builds the
 * file name handed to z26. pathHints lists every match by position. defused works on a copy of a
 * name and rewrites each match the name did not mean, keeping every rewrite the same length so the
 * hint positions stay valid. z26FileName defuses only for families that read hints, adds ".bin",
 * shortens the stem to fit the 255-byte cut, and then checks that a shortened part has not become
 * a tag.
 */
#include "z26/PathHints.h"

#include <QSet>

#include <algorithm>

namespace {

// carts.c of 4.07, in its order; the bracket and the dot forms carry the same tags.
const char *const kBankTags[] = {"2K", "4K", "CV", "F8S", "E0", "3F", "FE", "F6S", "E7", "F4S", "F8R", "CM", "3F+",
                                 "UA", "EF", "3E", "AR", "F6", "F4", "MB", "FA", "F8", "P2", "DPC", "4A5", "084"};

struct TvWord
{
    const char *word;
    const char *defused;
};
const TvWord kTvWords[] = {{"NTSC", "Ntsc"}, {"PAL", "Pal"}, {"SECAM", "Secam"}};

void findAll(QStringView path, QStringView needle, Qt::CaseSensitivity cs, PathHint::Kind kind,
             QList<PathHint> &found)
{
    // The next search starts at at + 1 rather than after the match, so every start is recorded and
    // overlapping matches each count.
    for (qsizetype at = path.indexOf(needle, 0, cs); at >= 0; at = path.indexOf(needle, at + 1, cs))
        found.append(PathHint{kind, at, needle.size()});
}

// A bracket tag in z26's own upper case, or a dot tag that is a whole part between dots.
bool isMeant(QStringView name, const PathHint &tag)
{
    const QStringView text = name.mid(tag.at, tag.length);
    // A bracket tag is meant only when it is already upper case. "[p2]" upper-cases to "[P2]",
    // which differs, so it is an accident; "[3F+]" stays the same.
    if (text.startsWith(u'['))
        return text.toString().toUpper() == text;
    // A dot tag is meant when it ends the name or a dot follows it. In "Game.f8.bin", ".f8" starts
    // at 4 with length 3 and ends at 7, which is a dot.
    const qsizetype end = tag.at + tag.length;
    return end == name.size() || name.at(end) == u'.';
}

QString defused(const QString &name)
{
    QString out = name;
    // These are keyed by the dot's position, because ".f8" and ".f8s" start at the same dot. In
    // "Game.f8s", ".f8" is accidental but ".f8s" is meant, so that dot is kept.
    QSet<qsizetype> meantDots, accidentalDots;
    for (const PathHint &hint : pathHints(name)) {
        if (hint.kind != PathHint::BankTag)
            continue;
        if (name.at(hint.at) == u'.') {
            (isMeant(name, hint) ? meantDots : accidentalDots).insert(hint.at);
        } else if (!isMeant(name, hint)) {
            // The swap keeps the length, so the positions of later hints still fit out.
            out[hint.at] = u'(';
            out[hint.at + hint.length - 1] = u')';
        }
    }
    for (qsizetype dot : std::as_const(accidentalDots)) {
        if (!meantDots.contains(dot))
            out[dot] = u'_';
    }
    // This runs last and is case-sensitive. Each defused form is as long as its word, so "Pal" is
    // never matched again.
    for (const TvWord &tv : kTvWords)
        out.replace(QLatin1String(tv.word), QLatin1String(tv.defused), Qt::CaseSensitive);
    return out;
}

qsizetype utf8Bytes(QStringView text)
{
    return text.toUtf8().size();
}

// `stem` cut from its end, a whole character at a time, to at most `bytes` bytes.
QString cutTo(QString stem, qsizetype bytes)
{
    while (!stem.isEmpty() && utf8Bytes(stem) > bytes) {
        // A surrogate pair is removed as one unit, so no half character is left.
        const bool pair = stem.size() >= 2 && stem.back().isLowSurrogate() && stem.at(stem.size() - 2).isHighSurrogate();
        stem.chop(pair ? 2 : 1);
    }
    return stem;
}

} // namespace

bool readsPathHints(Z26Release::Family family)
{
    return family == Z26Release::Unknown || family >= Z26Release::V400;
}

QList<PathHint> pathHints(QStringView path)
{
    QList<PathHint> found;
    for (const TvWord &tv : kTvWords)
        findAll(path, QString::fromLatin1(tv.word), Qt::CaseSensitive, PathHint::TvWord, found);
    for (const char *tag : kBankTags) {
        const QString text = QString::fromLatin1(tag);
        findAll(path, QLatin1Char('[') + text + QLatin1Char(']'), Qt::CaseInsensitive, PathHint::BankTag, found);
        findAll(path, QLatin1Char('.') + text, Qt::CaseInsensitive, PathHint::BankTag, found);
    }
    std::sort(found.begin(), found.end(), [](const PathHint &a, const PathHint &b) {
        // At the same position the longer match comes first, so ".f8s" sorts before ".f8".
        return a.at != b.at ? a.at < b.at : a.length > b.length;
    });
    return found;
}

bool carriesPathHints(QStringView path)
{
    return !pathHints(path).isEmpty();
}

QString z26FileName(const QString &romName, Z26Release::Family family, int folderBytes)
{
    const bool reads = readsPathHints(family);
    QString name = reads ? defused(romName) : romName;
    if (!name.contains(u'.'))
        name += QStringLiteral(".bin");

    // When the folder alone takes all the room, cutTo empties the stem and only the ending is
    // left.
    const qsizetype room = kZ26PathBytes - folderBytes;
    if (utf8Bytes(name) <= room)
        return name;
    // A dot was added above if missing, so dot is never -1 here.
    qsizetype dot = name.lastIndexOf(u'.');
    QString ending = name.mid(dot);
    // For example, "Game.some long note" has an ending of 15 characters, which is more than 8. The
    // whole name becomes the stem and ".bin" follows it.
    if (ending.size() > 8) { // no ending a game has: the whole name is its stem
        dot = name.size();
        ending = QStringLiteral(".bin");
    }
    const QString stem = name.left(dot);
    QString cut = cutTo(stem, room - utf8Bytes(ending));
    // A part cut short is no longer what the name meant, yet may read as a tag: "Game.f8s" ->
    // "Game.f8".
    const qsizetype lastDot = cut.lastIndexOf(u'.');
    if (reads && lastDot >= 0) {
        const qsizetype next = stem.indexOf(u'.', lastDot + 1);
        // The last part of the full stem runs to its next dot or to the end; if that is past cut's
        // size, the part was cut. Example: "Game.f8s" cut to "Game.f8" gives next -1 and 8 > 7, so
        // it is shortened. Since ".f8" at 4 then reads as a tag, the result is "Game_f8.bin".
        const bool shortened = (next < 0 ? stem.size() : next) > cut.size();
        const QList<PathHint> hints = pathHints(QString(cut + ending));
        const bool readsAsTag = std::any_of(hints.cbegin(), hints.cend(), [lastDot](const PathHint &hint) {
            return hint.kind == PathHint::BankTag && hint.at == lastDot;
        });
        if (shortened && readsAsTag)
            cut[lastDot] = u'_';
    }
    return cut + ending;
}
