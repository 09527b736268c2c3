/*
 * Turns what a GameLaunch signals into message text built from the language's slots, and shows it
 * over the owner window. The constructor connects three of the launch's signals. Failures and
 * early emulator endings are worded by the static failureText and endedEarlyText and shown by
 * showFailure. Options a release cannot honour go to showUnhonoured, which shows each set once for
 * this object's life. The helpers in the anonymous namespace do four jobs for those texts: they
 * trim library output, append optional detail, name signals and list the ROM endings in words. The
 * static builders use no member, so any LanguageTexts can be passed to them.
 */
#include "launcher/LaunchReports.h"

#include "archive/Endings.h"
#include "launch/GameLaunch.h"
#include "localisation/LanguageTexts.h"
#include "platform/ProgramWatch.h"
#include "widgets/Prompts.h"
#include "z26/OptionCaptions.h"

#include <QStringList>

namespace {

// The library can print a line per entry; the last few lines carry the reason.
QString lastLines(const QString &text, int count)
{
    QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (QString &line : lines)
        line = line.trimmed();
    lines.removeAll(QString());
    // Lines that held only spaces became empty when trimmed and were removed just above. For
    // example, "a\n  \nb\nc\nd" with a count of 3 keeps a, b, c and d, then mid(1) returns
    // "b\nc\nd". qMax keeps the start at 0 when there are fewer lines than the count.
    return lines.mid(qMax(0, lines.size() - count)).join(QLatin1Char('\n'));
}

// Detail that is empty or only whitespace adds nothing, so callers can pass failure.detail without
// checking it. Otherwise the trimmed detail follows a blank line.
QString withDetail(QString text, const QString &detail)
{
    if (!detail.trimmed().isEmpty())
        text += QStringLiteral("\n\n") + detail.trimmed();
    return text;
}

// "signal 9 (Killed)": the number in the language's words, the name in the system's.
QString signalText(int signal, const LanguageTexts &texts)
{
    const QString name = signalName(signal);
    const QString text = texts.String122.arg(signal);
    // When signalName has no name for the number, only the numbered text is returned, with no
    // empty parentheses.
    return name.isEmpty() ? text : text + QStringLiteral(" (") + name + QLatin1Char(')');
}

// ".bin or .a26"
QString romEndingsInWords(const LanguageTexts &texts)
{
    // Each pattern loses its asterisks, so "*.bin" becomes ".bin". One pattern is returned as it
    // is, and no patterns give an empty string. With three patterns, the first two are joined by
    // ", " as String111's first argument and the last one is its second.
    QStringList endings = romPatterns();
    for (QString &ending : endings)
        ending.remove(QLatin1Char('*'));
    if (endings.size() < 2)
        return endings.join(QString());
    return texts.String111.arg(endings.mid(0, endings.size() - 1).join(QStringLiteral(", ")), endings.last());
}

// Why the unzip library could not be used: the classic error numbers of a missing library
// (53) and of one that does not load (48) or lacks its entry point (453) in the language's
// words, the loader's own reason after them.
QString unzipLibraryText(const LaunchFailure &failure, const LanguageTexts &texts)
{
    switch (failure.code) {
    // For this code the loader's detail is left out; only the program is named.
    case 53:
        return texts.String129.arg(failure.program);
    case 48:
    case 453:
        return withDetail(texts.String130.arg(failure.program), failure.detail);
    default:
        // Any other code returns the loader's detail alone. If that detail is blank, failureText
        // shows String108 with nothing after it.
        return failure.detail;
    }
}

} // namespace

// The object is parented to the launch, so it is destroyed with it. m_texts is a reference read at
// signal time, so the texts object must outlive this one, and its current contents word each
// message.
LaunchReports::LaunchReports(GameLaunch &launch, Prompts &prompts, QWidget *owner,
                             const LanguageTexts &texts)
    : QObject(&launch)
    , m_prompts(prompts)
    , m_owner(owner)
    , m_texts(texts)
{
    connect(&launch, &GameLaunch::failed, this,
            [this](const LaunchFailure &failure) { showFailure(failureText(failure, m_texts)); });
    connect(&launch, &GameLaunch::optionsNotHonoured, this, &LaunchReports::showUnhonoured);
    connect(&launch, &GameLaunch::emulatorEndedEarly, this,
            [this](bool bySignal, int status, const QString &commandLine, const QString &output) {
                showFailure(endedEarlyText(bySignal, status, commandLine, output, m_texts));
            });
}

QString LaunchReports::title()
{
    return QStringLiteral("Kelpa 2600");
}

// Each reason picks its own slot and the failure fields that slot needs. A reason outside the
// switch returns only the file name.
QString LaunchReports::failureText(const LaunchFailure &failure, const LanguageTexts &texts)
{
    const QString &file = failure.file;
    const QString code = QString::number(failure.code);
    switch (failure.reason) {
    case LaunchFailure::EmulatorNotFound:
        return texts.String100 + QLatin1Char('\n') + file + QStringLiteral("\n\n") + texts.String101;
    case LaunchFailure::RomNotFound:
        return texts.String113.arg(file);
    case LaunchFailure::RomNotReadable:
        return withDetail(texts.String114.arg(file), failure.detail);
    case LaunchFailure::SevenZipNotFound:
        return texts.String102.arg(file, failure.folder) + QStringLiteral("\n\n") + texts.String103;
    case LaunchFailure::SevenZipFailed:
        return withDetail(texts.String104.arg(file, code), failure.detail);
    case LaunchFailure::SevenZipStopped:
        // Here the failure's code is a signal number, not an exit code, so signalText words it.
        return texts.String105.arg(signalText(failure.code, texts), file);
    case LaunchFailure::SevenZipCouldNotRun:
        return withDetail(texts.String106.arg(failure.program, file), failure.detail);
    case LaunchFailure::ExtractionFolderNotEmptied:
        return texts.String107.arg(failure.folder, file);
    case LaunchFailure::UnzipCouldNotRun:
        return withDetail(texts.String108.arg(file), unzipLibraryText(failure, texts));
    case LaunchFailure::UnzipFailed:
        return withDetail(texts.String109.arg(file, code), lastLines(failure.detail, 3));
    case LaunchFailure::NoRomInArchive:
        return texts.String110.arg(romEndingsInWords(texts), file);
    case LaunchFailure::ArchiveTooLarge:
        return texts.String112.arg(file);
    case LaunchFailure::CouldNotStart:
        return withDetail(texts.String115.arg(failure.program), failure.detail);
    case LaunchFailure::CartridgeNotRunnable:
        return texts.String250.arg(file, failure.detail, failure.program);
    case LaunchFailure::RomNotHanded:
        return withDetail(texts.String251.arg(file, failure.folder), failure.detail);
    case LaunchFailure::NoHintFreeFolder:
        return texts.String252.arg(file, failure.folder);
    }
    return file;
}

QString LaunchReports::endedEarlyText(bool bySignal, int status, const QString &commandLine,
                                      const QString &output, const LanguageTexts &texts)
{
    // bySignal decides whether status is read as a signal number, shown with its name, or as an
    // exit status. The command line is always shown, and String120 closes every text.
    const QString how = bySignal ? signalText(status, texts) : texts.String121.arg(status);
    QString text = texts.String117.arg(how) + QStringLiteral("\n\n") + texts.String118 + QLatin1Char('\n')
                   + commandLine;
    if (!output.trimmed().isEmpty())
        text += QStringLiteral("\n\n") + texts.String119 + QLatin1Char('\n') + output.trimmed();
    return text + QStringLiteral("\n\n") + texts.String120;
}

void LaunchReports::showFailure(const QString &text)
{
    // Every failure is shown with the critical icon and a single OK button.
    m_prompts.message(m_owner, text, title(), PromptIcon::Critical, PromptButtons::Ok);
}

// Once per run for each set: the game has started, and saying it again at every launch
// would only be in the way.
void LaunchReports::showUnhonoured(const QString &release, const QList<OptionPiece::Meaning> &meanings,
                                   const QList<OptionPiece> &options)
{
    const QStringList captions = optionCaptions(meanings, options, m_texts);
    // The key is built from the captions, so the same options worded in another language count as
    // a new set and are shown again. A release with a different set is also shown again.
    const QString key = release + QLatin1Char('\n') + captions.join(QLatin1Char('\n'));
    if (m_reportedUnhonoured.contains(key))
        return;
    // The set only grows; nothing removes a key while this object lives.
    m_reportedUnhonoured.insert(key);
    m_prompts.message(m_owner, m_texts.String116.arg(release) + QStringLiteral("\n\n") + captions.join(QLatin1Char('\n')),
                      title(), PromptIcon::Information, PromptButtons::Ok);
}
