// The callbacks the library calls: printed text, the overwrite question and the password box.

#include "UnzipTestSupport.h"

#include <cstring>

using namespace unziptest;

namespace {

class CodeModuleTest : public UnzipTest
{
};

// Each case gives a fresh module. Copying stops at a zero byte or after count bytes, whichever
// comes first. A piece that starts with a line feed adds only "\r\n" and drops the rest, and a
// count of 0 adds nothing. The return value is always 0.
TEST_F(CodeModuleTest, AppendPrintedTextTakesTheBytesUpToZeroOrCount)
{
    struct Case
    {
        QByteArray buffer;
        unsigned long count;
        QString appended;
    } const cases[] = {
        {QByteArray("Archive:  a.zip\n"), 16, QStringLiteral("Archive:  a.zip\n")},
        {QByteArray("abc\0def", 7), 7, QStringLiteral("abc")},
        {QByteArray("abcdef"), 3, QStringLiteral("abc")},
        {QByteArray("\nrest of the piece"), 18, QStringLiteral("\r\n")},
        {QByteArray("\n"), 1, QStringLiteral("\r\n")},
        {QByteArray(""), 0, QString()},
    };
    for (const Case &c : cases) {
        // AppendPrintedText needs no library, so the path is never loaded.
        CodeModule module(m_prompts, QStringLiteral("unused"));
        EXPECT_EQ(module.AppendPrintedText(c.buffer.constData(), c.count), 0);
        EXPECT_EQ(module.LastMessage(), c.appended) << c.buffer.toStdString();
    }
}

// The second piece starts with a line feed and so adds a single "\r\n", whatever follows it. The
// third piece's trailing "\n" is kept as it is, not turned into "\r\n".
TEST_F(CodeModuleTest, APieceStartingWithALineFeedAddsExactlyOneLineBreak)
{
    const char first[] = "  inflating: a.bin";
    const char second[] = "\n\n\nskipped text";
    const char third[] = "done\n";
    m_module.AppendPrintedText(first, sizeof first - 1);
    m_module.AppendPrintedText(second, sizeof second - 1);
    m_module.AppendPrintedText(third, sizeof third - 1);
    EXPECT_EQ(m_module.LastMessage(), QStringLiteral("  inflating: a.bin\r\ndone\n"));
}

// 40000 bytes in one piece are cut to 32801 characters.
TEST_F(CodeModuleTest, AppendPrintedTextTakesAtMost32801Bytes)
{
    const QByteArray big(40000, 'x');
    m_module.AppendPrintedText(big.constData(), static_cast<unsigned long>(big.size()));
    EXPECT_EQ(m_module.LastMessage().size(), 32801);
}

// The prompt's answer maps to the library's reply: Yes gives 102, No gives 100 and Cancel gives
// 104.
TEST_F(CodeModuleTest, AskOverwriteAsksAboutTheFileAndMapsTheAnswer)
{
    struct Case
    {
        PromptAnswer answer;
        int returned;
    } const cases[] = {
        {PromptAnswer::Yes, 102},
        {PromptAnswer::No, 100},
        {PromptAnswer::Cancel, 104},
    };
    for (const Case &c : cases) {
        // A fresh ScriptedQuestions for each case, so calls() holds only this case's single
        // question.
        ScriptedQuestions prompts;
        CodeModule module(prompts, QStringLiteral("unused"));
        prompts.queueMessage(c.answer);
        EXPECT_EQ(module.AskOverwrite("/prog/_tmp/pitfall.bin"), c.returned);
        ASSERT_EQ(prompts.calls().size(), 1);
        const PromptCall &call = prompts.calls().first();
        // The window words it (the classic box: tests/launch/window/MessagesInLanguage_test.cpp).
        EXPECT_EQ(call.kind, PromptCall::Message);
        EXPECT_EQ(call.question.kind, UserQuestion::Overwrite);
        EXPECT_EQ(call.question.file, QStringLiteral("/prog/_tmp/pitfall.bin"));
    }
}

// Only the first 256 bytes of a 300-byte name reach the question.
TEST_F(CodeModuleTest, AskOverwriteShowsAtMost256BytesOfTheName)
{
    const QByteArray name(300, 'n');
    m_prompts.queueMessage(PromptAnswer::Yes);
    m_module.AskOverwrite(name.constData());
    EXPECT_EQ(m_prompts.calls().first().question.file, QString(256, QLatin1Char('n')));
}

// The buffer holds 8 bytes, so the 13-character answer is cut to 7 ("correct") plus a terminating
// zero. A result of 0 means a password was given.
TEST_F(CodeModuleTest, AskPasswordFillsTheBufferAndCutsALongAnswerToSizeLessOne)
{
    char buffer[8];
    // Filling with 'Z' shows whether every byte compared on the next lines was written.
    std::memset(buffer, 'Z', sizeof buffer);
    m_prompts.queueInput(QStringLiteral("correct horse"));

    EXPECT_EQ(m_module.AskPassword(buffer, sizeof buffer, "Enter password: ", "a.bin"), 0);

    EXPECT_EQ(QByteArray(buffer, sizeof buffer), QByteArray("correct\0", 8));
    ASSERT_EQ(m_prompts.calls().size(), 1);
    const PromptCall &call = m_prompts.calls().first();
    EXPECT_EQ(call.kind, PromptCall::Input);
    EXPECT_EQ(call.question.kind, UserQuestion::Password);
    EXPECT_FALSE(m_module.PasswordDeclined());
}

// An empty answer returns 1 and sets PasswordDeclined. After that, AskPassword returns 1 without
// asking again and leaves the buffer untouched.
TEST_F(CodeModuleTest, AnEmptyAnswerDeclinesAndNoFurtherQuestionIsAsked)
{
    char buffer[81] = "unchanged";
    m_prompts.queueInput(QString());
    EXPECT_EQ(m_module.AskPassword(buffer, sizeof buffer, "p", "a.bin"), 1);
    EXPECT_TRUE(m_module.PasswordDeclined());
    EXPECT_EQ(m_module.AskPassword(buffer, sizeof buffer, "p", "b.bin"), 1); // no answer queued: not asked
    EXPECT_EQ(m_prompts.calls().size(), 1);
    EXPECT_STREQ(buffer, "unchanged");
}

} // namespace
