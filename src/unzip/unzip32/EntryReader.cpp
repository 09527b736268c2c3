/*
 * Streams one entry through libzip into a Sink in fixed-size blocks and turns libzip error codes
 * into Status values. A plain entry is read once. For an encrypted entry, the password that last
 * worked is tried first, then the Reporter is asked up to three times. Before each retry the sink
 * is restarted, so a failed attempt leaves no partial output. reason() and writeErrno() are
 * cleared at the start of each read and describe only that read's failure.
 */
#include "EntryReader.h"

#include <cerrno>

namespace unzip32 {

namespace {
constexpr std::size_t kBufferSize = 256 * 1024;
// Number of prompts per entry: the first asks for a password, and the later ones say the previous
// one was wrong.
constexpr int kQuestionsPerEntry = 3;

bool encrypted(const zip_stat_t &stat)
{
    return (stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE;
}

// WinZip AES without a CRC (AE-2, what 7-Zip writes): libzip 1.7 checks the zero CRC
// anyway and fails every such entry with "CRC error", the same error its
// authentication check gives, so the entry can be neither read nor verified here.
bool aesWithoutCrc(const zip_stat_t &stat)
{
    const bool aes = stat.encryption_method == ZIP_EM_AES_128 || stat.encryption_method == ZIP_EM_AES_192
        || stat.encryption_method == ZIP_EM_AES_256;
    return aes && (stat.valid & ZIP_STAT_CRC) && stat.crc == 0 && (stat.valid & ZIP_STAT_SIZE) && stat.size > 0;
}
} // namespace

EntryReader::EntryReader(zip_t *archive, const Reporter &reporter)
    : m_archive(archive), m_reporter(reporter), m_buffer(kBufferSize)
{
}

EntryReader::Status EntryReader::read(zip_uint64_t index, const zip_stat_t &stat, Sink &sink)
{
    m_reason.clear();
    m_writeErrno = 0;
    // Plain entries skip all of the password handling.
    if (!encrypted(stat))
        return readOnce(index, nullptr, sink);
    // These checks run before any prompt, so the user is never asked for a password for an entry
    // that cannot be decrypted.
    if (!zip_encryption_method_supported(stat.encryption_method, 0)) {
        m_reason = "unsupported encryption method";
        return Status::Unsupported;
    }
    if (aesWithoutCrc(stat)) {
        m_reason = "AES encryption without CRC (AE-2) not supported";
        return Status::Unsupported;
    }
    return readEncrypted(index, stat, sink);
}

EntryReader::Status EntryReader::readEncrypted(zip_uint64_t index, const zip_stat_t &stat, Sink &sink)
{
    // With a wrong key the data turns to noise: bad deflate data, a wrong size or a wrong CRC.
    const auto wrongKey = [](Status s) { return s == Status::BadPassword || s == Status::DataError; };
    // Discards what the failed attempt wrote. If the sink cannot start over, errno is saved and
    // the entry ends as a WriteError.
    const auto startOver = [&]() {
        if (sink.restart())
            return true;
        m_writeErrno = errno;
        return false;
    };

    // The remembered password is tried without asking. A wrong-key result falls through to
    // prompting instead of failing the entry.
    if (!m_password.empty()) {
        const Status s = readOnce(index, m_password.c_str(), sink);
        if (!wrongKey(s))
            return s;
        if (!startOver())
            return Status::WriteError;
    }

    char answer[UNZIP32_PASSWORD_BUFFER];
    for (int question = 0; question < kQuestionsPerEntry; ++question) {
        const char *prompt = question == 0 ? "Enter password: " : "Password incorrect--reenter: ";
        // Either a nonzero return from the reporter or an empty answer counts as no password
        // given.
        if (m_reporter.password(answer, sizeof answer, prompt, stat.name) != 0 || answer[0] == '\0')
            return Status::NoPassword;
        const Status s = readOnce(index, answer, sink);
        // A password is remembered only after it read the whole entry with Ok status.
        if (s == Status::Ok)
            m_password = answer;
        if (!wrongKey(s))
            return s;
        if (!startOver())
            return Status::WriteError;
    }
    m_reason = "incorrect password";
    return Status::BadPassword;
}

EntryReader::Status EntryReader::readOnce(zip_uint64_t index, const char *password, Sink &sink)
{
    // A null password opens the entry without decryption. Open failures take their text from the
    // archive's error state, and read failures from the file's.
    zip_file_t *file = password ? zip_fopen_index_encrypted(m_archive, index, 0, password)
                                : zip_fopen_index(m_archive, index, 0);
    if (!file) {
        zip_error_t *error = zip_get_error(m_archive);
        const int code = zip_error_code_zip(error);
        m_reason = zip_error_strerror(error);
        zip_error_clear(m_archive);
        // Open-time failures are passed as not while reading, so a CRC or data code here maps to
        // ArchiveError, which readEncrypted does not retry.
        return failure(code, false);
    }

    Status status = Status::Ok;
    for (;;) {
        const zip_int64_t got = zip_fread(file, m_buffer.data(), m_buffer.size());
        if (got < 0) {
            zip_error_t *error = zip_file_get_error(file);
            m_reason = zip_error_strerror(error);
            status = failure(zip_error_code_zip(error), true);
            break;
        }
        if (got == 0)
            break;
        // errno is saved straight after the failed write, before zip_fclose runs.
        if (!sink.write(m_buffer.data(), static_cast<std::size_t>(got))) {
            m_writeErrno = errno;
            status = Status::WriteError;
            break;
        }
    }
    // The file is closed on every way out of the loop, whether the read succeeded or failed.
    zip_fclose(file);
    return status;
}

// Maps a libzip error code to a Status. Corruption codes become DataError only during reading;
// readEncrypted treats DataError like BadPassword, because a wrong key produces corrupt data.
EntryReader::Status EntryReader::failure(int zipError, bool whileReading)
{
    switch (zipError) {
    case ZIP_ER_WRONGPASSWD:
        return Status::BadPassword;
    case ZIP_ER_NOPASSWD:
        return Status::NoPassword;
    case ZIP_ER_COMPNOTSUPP:
    case ZIP_ER_ENCRNOTSUPP:
        return Status::Unsupported;
    case ZIP_ER_MEMORY:
        return Status::Memory;
    case ZIP_ER_CRC:
    case ZIP_ER_ZLIB:
    case ZIP_ER_COMPRESSED_DATA:
    case ZIP_ER_INCONS:
    case ZIP_ER_EOF:
        return whileReading ? Status::DataError : Status::ArchiveError;
    default:
        return Status::ArchiveError;
    }
}

} // namespace unzip32
