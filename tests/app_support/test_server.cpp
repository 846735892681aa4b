/*
 * Runs the real server program on a data folder of its own. The constructor puts an account there,
 * starts the server and reads its address from the first line it prints; command() runs the same
 * program once for a single task on the same folder.
 */
#include "tests/app_support/test_server.h"

#include "app/platform/paths.h"
#include "app/platform/processes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace support {

namespace {

constexpr int patienceMs = 120'000;

QString serverProgram()
{
    return kavolin::joinPath(QCoreApplication::applicationDirPath(), kavolin::programFileName("kavolin_server"));
}

} // namespace

TestServer::TestServer()
{
    const QDir account(TEST_ACCOUNT_DIR);
    const QStringList files = account.entryList(QDir::Files);
    for (const QString &file : files) {
        if (!QFile::copy(account.filePath(file), m_data.filePath(file)))
            throw std::runtime_error("cannot copy the test account's " + file.toStdString());
    }
    // With no prepared files the account is made by the program itself, before the server starts
    // on the folder.
    if (files.isEmpty()) // Run outside ctest, as the walkthrough is.
        command({"user", "add", "--email", email, "--name", userName}, QByteArray(password) + '\n');
    // Errors go to a file, so they cannot fill a pipe that nobody reads.
    m_process.setStandardErrorFile(m_data.filePath("server.log"));
    // Port 0 lets the system choose a free one, so several tests can run side by side.
    m_process.start(serverProgram(), {"serve", "--data", dataDir(), "--listen", "127.0.0.1:0"});
    // Output can arrive in parts, so this waits for a whole line.
    while (!m_process.canReadLine()) {
        if (!m_process.waitForReadyRead(patienceMs))
            throw std::runtime_error("the server did not start");
    }
    m_address = QString(m_process.readLine()).trimmed().section(' ', -1);
}

TestServer::~TestServer()
{
    stop();
}

void TestServer::stop()
{
#ifdef _WIN32
    m_process.terminate(); // The relay then outlives the Linux server, which it would not if it were killed.
#else
    m_process.kill();
#endif
    m_process.waitForFinished(patienceMs);
}

QString TestServer::command(const QStringList &arguments, const QByteArray &input) const
{
    QProcess process;
    process.start(serverProgram(), arguments + QStringList{"--data", dataDir()});
    process.write(input);
    // Ends the input, so a program that reads to its end does not wait for more.
    process.closeWriteChannel();
    if (!process.waitForFinished(patienceMs) || process.exitCode() != 0)
        throw std::runtime_error(arguments.join(' ').toStdString() + ": " +
                                 process.readAllStandardError().toStdString());
    return process.readAllStandardOutput();
}

} // namespace support
