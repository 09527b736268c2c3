// Fuzzes the software-list reader: any bytes as hash/a2600.xml, then look-ups of sizes, CRC32s
// and SHA1s drawn from the input's tail.
//
// Checked for every input:
//  - a refused list says why;
//  - a list that is read has at least one game and one ROM, and reads the same from a device
//    as from bytes;
//  - every look-up answers either a game (with a title of at most kMaxText characters and a
//    line that begins with it) or no game, never both, and asks for a SHA1 only without one.

#include "games/SoftwareList.h"

#include <QBuffer>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

void check(bool condition, const char *what)
{
    if (!condition) {
        std::fprintf(stderr, "softwarelist_fuzz: broken: %s\n", what);
        std::abort();
    }
}

quint32 take32(const uint8_t *&data, size_t &size)
{
    quint32 value = 0;
    for (int i = 0; i < 4 && size > 0; ++i, ++data, --size)
        value = (value << 8) | *data;
    return value;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    QString why;
    const std::optional<SoftwareList> list = SoftwareList::read(bytes, &why);
    if (!list) {
        check(!why.isEmpty(), "a refused list says why");
        return 0;
    }
    check(list->gameCount() > 0 && list->romCount() > 0, "a list has games and ROMs");
    QBuffer device;
    device.setData(bytes);
    device.open(QIODevice::ReadOnly);
    const std::optional<SoftwareList> again = SoftwareList::read(device);
    check(again && again->gameCount() == list->gameCount() && again->romCount() == list->romCount(),
          "a device reads as the bytes");

    // Look-ups from the input's last bytes: sizes and CRC32s that may be in the list.
    const uint8_t *tail = data + size - std::min<size_t>(size, 96);
    size_t left = std::min<size_t>(size, 96);
    while (left >= 8) {
        const qint64 romSize = take32(tail, left) % 70000;
        const quint32 crc = take32(tail, left);
        QByteArray sha1;
        if (left >= 20 && (crc & 1)) {
            sha1 = QByteArray(reinterpret_cast<const char *>(tail), 20);
            tail += 20;
            left -= 20;
        }
        const SoftwareList::Match match = list->find(romSize, crc, sha1);
        check(!(match.game && match.needsSha1), "a game or a question, not both");
        check(!match.needsSha1 || sha1.isEmpty(), "a SHA1 is asked for only when none was given");
        if (match.game) {
            check(!match.game->title.isEmpty() && match.game->title.size() <= SoftwareList::kMaxText,
                  "a game has a title of bounded length");
            check(match.game->line().startsWith(match.game->title), "the line begins with the title");
            check(list->hasRomOfSize(romSize), "a game found has a ROM of that size");
        }
    }
    return 0;
}
