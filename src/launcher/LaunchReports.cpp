#include "launcher/LaunchReports.h"

#include "launch/GameLaunch.h"
#include "launch/LaunchMessages.h"
#include "widgets/Prompts.h"
#include "z26/OptionCaptions.h"

LaunchReports::LaunchReports(GameLaunch &launch, Prompts &prompts, QWidget *owner,
                             const LanguageTexts &texts)
    : QObject(&launch)
    , m_prompts(prompts)
    , m_owner(owner)
    , m_texts(texts)
{
    connect(&launch, &GameLaunch::failed, this, &LaunchReports::showFailure);
    connect(&launch, &GameLaunch::optionsNotHonoured, this, &LaunchReports::showUnhonoured);
    connect(&launch, &GameLaunch::emulatorEndedEarly, this,
            [this](const QString &how, const QString &commandLine, const QString &output) {
                showFailure(LaunchMessages::emulatorStoppedEarly(how, commandLine, output));
            });
}

void LaunchReports::showFailure(const QString &text)
{
    m_prompts.message(m_owner, text, LaunchMessages::title(), PromptIcon::Critical, PromptButtons::Ok);
}

// Once per run for each set: the game has started, and saying it again at every launch
// would only be in the way.
void LaunchReports::showUnhonoured(const QString &release, const QList<OptionPiece::Meaning> &meanings,
                                   const QList<OptionPiece> &options)
{
    const QStringList captions = optionCaptions(meanings, options, m_texts);
    const QString key = release + QLatin1Char('\n') + captions.join(QLatin1Char('\n'));
    if (m_reportedUnhonoured.contains(key))
        return;
    m_reportedUnhonoured.insert(key);
    m_prompts.message(m_owner, LaunchMessages::optionsNotHonoured(release, captions),
                      LaunchMessages::title(), PromptIcon::Information, PromptButtons::Ok);
}
