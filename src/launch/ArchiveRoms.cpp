#include "launch/ArchiveRoms.h"

#include "unzip/CGUnzipFiles.h"
#include "unzip/CodeModule.h"
#include "unzip/UnzipError.h"

#include <QScopeGuard>
#include <QStringList>

#include <exception>

QString romPatternOf(const QString &name)
{
    for (const char *ending : {".bin", ".a26"})
        if (name.endsWith(QLatin1String(ending), Qt::CaseInsensitive))
            return QLatin1Char('*') + QLatin1String(ending);
    return QString();
}

bool RomSizeTally::add(quint64 size)
{
    // Capped, so no directory can make the sum wrap round.
    m_total += qMin(size, kMaxUnpackedRomBytes + 1);
    if (size > kMaxUnpackedRomBytes || m_total > kMaxUnpackedRomBytes)
        m_tooLarge = true;
    return !m_tooLarge;
}

ZipRomUnpack unpackZipRoms(CodeModule &unzip, const QString &archive, const QString &folder)
{
    try {
        // The directory first: sizes are checked before anything is written.
        CGUnzipFiles list(unzip);
        list.ExtractList(1);
        const int listed = list.Unzip(archive, folder);
        if (listed != 0)
            return {ZipRomUnpack::Failed, listed, unzip.LastMessage()};
        QStringList present;
        RomSizeTally tally;
        for (const CodeModule::ListedEntry &entry : unzip.Listing()) {
            const QString pattern = romPatternOf(entry.name);
            if (pattern.isEmpty())
                continue;
            if (!present.contains(pattern))
                present.append(pattern);
            if (!tally.add(entry.size))
                return {ZipRomUnpack::TooLarge, 0, QString()};
        }
        // Nothing to unpack: the ROM search says so.
        if (present.isEmpty())
            return {};
        // A pattern that matches nothing would count as an error.
        unzip.SetIncludeNames(present);
        const auto allNames = qScopeGuard([&unzip] { unzip.SetIncludeNames({}); });
        CGUnzipFiles unz(unzip);
        unz.CaseSensitive(false);
        const int result = unz.Unzip(archive, folder);
        if (result != 0)
            return {ZipRomUnpack::Failed, result, unzip.LastMessage()};
        return {};
    } catch (const UnzipError &error) {
        return {ZipRomUnpack::CouldNotRun, 0, error.description()};
    } catch (const std::exception &error) {
        // Off the window's thread nothing else would catch it.
        return {ZipRomUnpack::CouldNotRun, 0, QString::fromLocal8Bit(error.what())};
    }
}
