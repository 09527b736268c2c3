// Encrypted entries: the password question, wrong answers, a declined question, long answers.

#include "UnzipTestSupport.h"

#include <QStandardPaths>

using namespace unziptest;

namespace {

// Traditional zip encryption, just enough to tell which wrong passwords pass the
// one-byte check of the encryption header, so the test can use one of them.
class ZipCryptoHeaderCheck
{
public:
    // Fills the byte table of the reflected CRC-32 that zip uses, which both crc32() and update()
    // read.
    ZipCryptoHeaderCheck()
    {
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            m_table[n] = c;
        }
    }

    quint32 crc32(const QByteArray &data) const
    {
        // The start value and the final inversion make the result match the CRC stored in zip
        // headers.
        quint32 c = 0xFFFFFFFFu;
        for (char b : data)
            c = m_table[(c ^ static_cast<quint8>(b)) & 0xff] ^ (c >> 8);
        return ~c;
    }

    // The first entry of `archive` with `plain` as its content; true when libzip's
    // check (last header byte = CRC high byte, or time high byte) lets `password` through.
    bool passes(const QByteArray &archive, const QByteArray &plain, const QByteArray &password)
    {
        // Reads a little-endian 16-bit field at a byte offset of the archive.
        const auto u16 = [&](int at) { return static_cast<quint8>(archive[at]) | static_cast<quint8>(archive[at + 1]) << 8; };
        // The first local header starts at offset 0: 30 fixed bytes, then the name (its length at
        // 26) and the extra field (its length at 28). So header is where the 12-byte encryption
        // header begins, and only the first entry can be checked this way.
        const int header = 30 + u16(26) + u16(28);
        // The keys are reset on each call, so one object can test many candidates in turn.
        m_keys[0] = 305419896u;
        m_keys[1] = 591751049u;
        m_keys[2] = 878082192u;
        for (char c : password)
            update(static_cast<quint8>(c));
        quint8 last = 0;
        // Decrypts the 12-byte header one byte at a time. Every plain byte updates the keys, and
        // after the loop last holds the twelfth byte, the one the check compares.
        for (int i = 0; i < 12; ++i) {
            const quint16 t = static_cast<quint16>(m_keys[2] | 2);
            last = static_cast<quint8>(archive[header + i]) ^ static_cast<quint8>((quint32(t) * (t ^ 1u)) >> 8);
            update(last);
        }
        // The last byte is compared with the high byte of the content's CRC and with the high byte
        // of the time field at offset 10. A wrong password therefore passes by chance about 2
        // times in 256.
        return last == static_cast<quint8>(crc32(plain) >> 24) || last == static_cast<quint8>(u16(10) >> 8);
    }

private:
    // Advances the three keys by one plain byte. The multiplication wraps modulo 2^32, as unsigned
    // arithmetic does.
    void update(quint8 c)
    {
        m_keys[0] = m_table[(m_keys[0] ^ c) & 0xff] ^ (m_keys[0] >> 8);
        m_keys[1] = (m_keys[1] + (m_keys[0] & 0xff)) * 134775813u + 1;
        m_keys[2] = m_table[(m_keys[2] ^ (m_keys[1] >> 24)) & 0xff] ^ (m_keys[2] >> 8);
    }

    quint32 m_table[256];
    quint32 m_keys[3] {};
};

class UnzipPassword : public UnzipTest
{
protected:
    QString target() const { return path(QStringLiteral("_tmp")); }

    // Counts only input questions and ignores message calls.
    int inputCalls() const
    {
        int n = 0;
        for (const PromptCall &call : m_prompts.calls())
            n += call.kind == PromptCall::Input ? 1 : 0;
        return n;
    }
};

TEST_F(UnzipPassword, WrongThenRightPasswordExtracts)
{
    const QByteArray rom = romBytes(8192, 10);
    makeZip(QStringLiteral("secret.zip"), {{QStringLiteral("river.bin"), rom}}, {QStringLiteral("-P"), QStringLiteral("raid")});
    // The wrong answer comes first, so the library must ask again and take the second.
    m_prompts.queueInput(QStringLiteral("wrong"));
    m_prompts.queueInput(QStringLiteral("raid"));

    CGUnzipFiles unz(m_module);
    EXPECT_EQ(unz.Unzip(path(QStringLiteral("secret.zip")), target()), 0) << unz.GetLastMessage().toStdString();

    EXPECT_EQ(readFile(target() + QStringLiteral("/river.bin")), rom);
    EXPECT_EQ(inputCalls(), 2);
    EXPECT_EQ(m_prompts.calls().first().question.kind, UserQuestion::Password);
}

TEST_F(UnzipPassword, AWrongPasswordThatPassesTheHeaderCheckIsCaughtByTheCrc)
{
    const QByteArray rom = romBytes(4096, 11);
    makeZip(QStringLiteral("secret.zip"), {{QStringLiteral("stored.bin"), rom}},
            {QStringLiteral("-0"), QStringLiteral("-P"), QStringLiteral("right")});
    const QByteArray archive = readFile(path(QStringLiteral("secret.zip")));
    ZipCryptoHeaderCheck check;
    QByteArray lucky;
    // Tries wrong0, wrong1 and so on until one slips past the header check. At about 2 in 256 a
    // pass is expected within a few hundred tries, and the ASSERT below stops the test if none
    // passes.
    for (int i = 0; i < 100000 && lucky.isEmpty(); ++i) {
        const QByteArray candidate = "wrong" + QByteArray::number(i);
        if (check.passes(archive, rom, candidate))
            lucky = candidate;
    }
    ASSERT_FALSE(lucky.isEmpty());
    // The lucky password gets past the header check, so only the CRC of the decrypted data can
    // reject it before the right password is asked for.
    m_prompts.queueInput(QString::fromLatin1(lucky));
    m_prompts.queueInput(QStringLiteral("right"));

    CGUnzipFiles unz(m_module);
    EXPECT_EQ(unz.Unzip(path(QStringLiteral("secret.zip")), target()), 0) << unz.GetLastMessage().toStdString();

    EXPECT_EQ(readFile(target() + QStringLiteral("/stored.bin")), rom);
    // Exactly one file is expected, so the rejected attempt must leave nothing behind.
    EXPECT_EQ(filesBelow(target()), QStringList {QStringLiteral("stored.bin")});
}

TEST_F(UnzipPassword, AnEmptyAnswerStopsFurtherQuestionsUntilTheNextRun)
{
    const QByteArray plain = romBytes(512, 12);
    makeZip(QStringLiteral("mixed.zip"), {{QStringLiteral("open.bin"), plain}});
    // locked.zip's files lie in src-locked, named after its base name. The next zip run reuses
    // them to append a.bin and b.bin, encrypted, to mixed.zip.
    makeZip(QStringLiteral("locked.zip"), {{QStringLiteral("a.bin"), romBytes(512, 13)}, {QStringLiteral("b.bin"), romBytes(512, 14)}},
            {QStringLiteral("-P"), QStringLiteral("pw")});
    // Add two encrypted entries to the archive with a plain one.
    runZip(path(QStringLiteral("src-locked")), {QStringLiteral("-P"), QStringLiteral("pw"), path(QStringLiteral("mixed.zip")),
                                                QStringLiteral("a.bin"), QStringLiteral("b.bin")});

    CGUnzipFiles unz(m_module);
    // An empty answer declines: one question despite two encrypted entries, result 82, and the
    // decline is recorded on the module, not on unz.
    m_prompts.queueInput(QString());
    EXPECT_EQ(unz.Unzip(path(QStringLiteral("locked.zip")), target()), 82) << "nothing came out: bad or no password";
    EXPECT_EQ(inputCalls(), 1);
    EXPECT_TRUE(m_module.PasswordDeclined());
    EXPECT_TRUE(filesBelow(target()).isEmpty());

    // The decline lasts only one run. The new Unzip call asks once more, the second empty answer
    // skips both encrypted entries, and the plain entry still comes out, with result 1.
    m_prompts.queueInput(QString());
    EXPECT_EQ(unz.Unzip(path(QStringLiteral("mixed.zip")), target()), 1) << "the plain entry came out";
    EXPECT_EQ(inputCalls(), 2) << "asked again in the new run, once";
    EXPECT_EQ(filesBelow(target()), QStringList {QStringLiteral("open.bin")});
    EXPECT_EQ(readFile(target() + QStringLiteral("/open.bin")), plain);
}

TEST_F(UnzipPassword, OneRightAnswerServesEveryEntryWithThatPassword)
{
    makeZip(QStringLiteral("two.zip"), {{QStringLiteral("a.bin"), romBytes(300, 15)}, {QStringLiteral("b.bin"), romBytes(300, 16)}},
            {QStringLiteral("-P"), QStringLiteral("same")});
    // Only one answer is queued, and both entries must come out on it.
    m_prompts.queueInput(QStringLiteral("same"));
    CGUnzipFiles unz(m_module);
    EXPECT_EQ(unz.Unzip(path(QStringLiteral("two.zip")), target()), 0);
    EXPECT_EQ(filesBelow(target()), (QStringList {QStringLiteral("a.bin"), QStringLiteral("b.bin")}));
}

TEST_F(UnzipPassword, AnAnswerLongerThanTheBufferIsCutToItsSizeLessOne)
{
    // The library's buffer holds 80 characters and the zero.
    const QString password80 = QString(40, QLatin1Char('a')) + QString(40, QLatin1Char('b'));
    makeZip(QStringLiteral("long.zip"), {{QStringLiteral("a.bin"), romBytes(300, 17)}}, {QStringLiteral("-P"), password80});
    // This is password80 plus 20 more characters. The cut keeps the first 80, which are exactly
    // the password, so one question suffices.
    m_prompts.queueInput(password80 + QStringLiteral("these twenty are cut"));

    CGUnzipFiles unz(m_module);
    EXPECT_EQ(unz.Unzip(path(QStringLiteral("long.zip")), target()), 0) << unz.GetLastMessage().toStdString();
    EXPECT_EQ(inputCalls(), 1);
}

TEST_F(UnzipPassword, ThreeWrongAnswersSkipTheEntryWithoutAFile)
{
    makeZip(QStringLiteral("secret.zip"), {{QStringLiteral("a.bin"), romBytes(300, 18)}}, {QStringLiteral("-P"), QStringLiteral("x")});
    // After three wrong answers the entry is skipped with 82 and no file. Since no answer was
    // empty, the decline flag stays false.
    for (const char *answer : {"1", "2", "3"})
        m_prompts.queueInput(QString::fromLatin1(answer));

    CGUnzipFiles unz(m_module);
    EXPECT_EQ(unz.Unzip(path(QStringLiteral("secret.zip")), target()), 82);
    EXPECT_TRUE(filesBelow(target()).isEmpty());
    EXPECT_TRUE(unz.GetLastMessage().contains(QStringLiteral("incorrect password")));
    EXPECT_FALSE(m_module.PasswordDeclined());
}

TEST_F(UnzipPassword, AesEntriesWithoutCrcAreReportedUnsupportedWithoutAQuestion)
{
    // 7-Zip writes WinZip AES in the form that carries no CRC; this libzip cannot check those.
    const QString source = path(QStringLiteral("src-aes"));
    writeFile(source + QStringLiteral("/a.bin"), romBytes(3000, 19));
    // 7zz is tried first, then 7z, and one of them must be on the search path.
    QString program = QStandardPaths::findExecutable(QStringLiteral("7zz"));
    if (program.isEmpty())
        program = QStandardPaths::findExecutable(QStringLiteral("7z"));
    ASSERT_FALSE(program.isEmpty()) << "7-Zip is needed";
    QProcess sevenZip;
    sevenZip.setWorkingDirectory(source);
    // "a" adds, -tzip writes a zip archive, -mem=AES256 picks WinZip AES encryption, and -psesame
    // sets the password.
    sevenZip.start(program, {QStringLiteral("a"), QStringLiteral("-tzip"), QStringLiteral("-mem=AES256"),
                                           QStringLiteral("-psesame"), path(QStringLiteral("aes.zip")), QStringLiteral("a.bin")});
    ASSERT_TRUE(sevenZip.waitForFinished(30000));
    ASSERT_EQ(sevenZip.exitCode(), 0);

    CGUnzipFiles unz(m_module);
    // The expected result is 81, with no file written and AES named in the message. No input is
    // queued for this test.
    EXPECT_EQ(unz.Unzip(path(QStringLiteral("aes.zip")), target()), 81);
    EXPECT_TRUE(filesBelow(target()).isEmpty());
    EXPECT_TRUE(unz.GetLastMessage().contains(QStringLiteral("AES"))) << unz.GetLastMessage().toStdString();
}

} // namespace
