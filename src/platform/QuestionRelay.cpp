#include "platform/QuestionRelay.h"

#include <QMutex>
#include <QThread>
#include <QWaitCondition>

// Lives as long as the last question posted to the home thread, which may outlive the relay.
struct QuestionRelay::Shared
{
    QMutex mutex;
    QWaitCondition answered;
    bool stopped = false;
    quint64 asked = 0;  // questions posted
    quint64 done = 0;   // of them, answered or passed over
};

QuestionRelay::QuestionRelay(UserQuestions &target, QObject *home)
    : m_target(target), m_home(home), m_shared(std::make_shared<Shared>())
{
}

QuestionRelay::~QuestionRelay() = default;

bool QuestionRelay::onHomeThread() const
{
    return QThread::currentThread() == m_home->thread();
}

void QuestionRelay::stopAsking()
{
    const QMutexLocker lock(&m_shared->mutex);
    m_shared->stopped = true;
    m_shared->answered.wakeAll();
}

bool QuestionRelay::relay(const std::function<void(UserQuestions &)> &question)
{
    const std::shared_ptr<Shared> shared = m_shared;
    quint64 ticket = 0;
    {
        const QMutexLocker lock(&shared->mutex);
        if (shared->stopped)
            return false;
        ticket = ++shared->asked;
    }
    UserQuestions *target = &m_target;
    // Dropped unasked when `home` is gone before it runs; stopAsking() has freed the worker then.
    QMetaObject::invokeMethod(
        m_home,
        [shared, target, question, ticket] {
            {
                const QMutexLocker lock(&shared->mutex);
                if (shared->stopped) {
                    shared->done = ticket;
                    shared->answered.wakeAll();
                    return;
                }
            }
            // A message box runs its own event loop here: the home thread goes on meanwhile.
            question(*target);
            const QMutexLocker lock(&shared->mutex);
            shared->done = ticket;
            shared->answered.wakeAll();
        },
        Qt::QueuedConnection);
    QMutexLocker lock(&shared->mutex);
    while (shared->done < ticket && !shared->stopped)
        shared->answered.wait(&shared->mutex);
    return shared->done >= ticket;
}

PromptAnswer QuestionRelay::ask(const UserQuestion &question)
{
    if (onHomeThread())
        return m_target.ask(question);
    auto answer = std::make_shared<PromptAnswer>(PromptAnswer::Cancel);
    const bool asked = relay([=](UserQuestions &target) { *answer = target.ask(question); });
    return asked ? *answer : PromptAnswer::Cancel;
}

QString QuestionRelay::askText(const UserQuestion &question)
{
    if (onHomeThread())
        return m_target.askText(question);
    auto answer = std::make_shared<QString>();
    const bool asked = relay([=](UserQuestions &target) { *answer = target.askText(question); });
    return asked ? *answer : QString();
}
