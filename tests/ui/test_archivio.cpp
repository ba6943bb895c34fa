// The shared archive: the connection kept in the settings file, the test and the first copy
// from TfrmArchivio, and a start with a connection set. ctest runs this program inside
// pg_virtualenv, which starts a throw-away PostgreSQL cluster and sets PGHOST and the rest.
#include "records/folderstore.h"
#include "records/layouts.h"
#include "records/store.h"
#include "server/connectionsettings.h"
#include "server/serverconnection.h"
#include "server/serverstore.h"
#include "settings/programsettings.h"
#include "support/program.h"
#include "support/recordfixtures.h"
#include "ui/app/TfrmArchivio.h"
#include "ui/app/application.h"
#include "ui/common/recordcard.h"
#include "ui/common/screens.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QToolButton>
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace tavolex;
using namespace tavolex::test;
using namespace Qt::Literals::StringLiterals;

namespace {

const QString kSi = u"S\u00EC"_s;

QString settingsFile() {
    return settings::programSettingsPath();
}

// A database of its own on the throw-away cluster, made empty (CREATE DATABASE takes no
// parameters: the names are fixed); the connection string reaching it, without a password.
QString freshDatabase(const char* drop, const char* create, const char* name) {
    server::ServerConnection admin(QString{});
    EXPECT_TRUE(admin.isOpen()) << qPrintable(admin.error());
    EXPECT_TRUE(admin.exec(drop)) << qPrintable(admin.error());
    EXPECT_TRUE(admin.exec(create)) << qPrintable(admin.error());
    return u"dbname="_s + QString::fromLatin1(name);
}

// A loopback port bound but never listening: a connection to it is refused at once.
class SilentPort {
public:
    SilentPort() {
        m_socket = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        ::bind(m_socket, reinterpret_cast<sockaddr*>(&address), length);
        ::getsockname(m_socket, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
    }
    ~SilentPort() { ::close(m_socket); }
    SilentPort(const SilentPort&) = delete;
    SilentPort& operator=(const SilentPort&) = delete;

    int port() const { return m_port; }

private:
    int m_socket = -1;
    int m_port = 0;
};

// TfrmArchivio on its own, over a fresh program folder.
class ArchivioScreen : public ::testing::Test {
protected:
    void SetUp() override {
        m_folder = makeProgramFolder();
        m_screen = std::make_unique<ui::TfrmArchivio>();
        m_screen->show();
        QApplication::processEvents();
    }
    void TearDown() override { m_screen.reset(); }

    void type(const QString& connection) {
        child<QLineEdit>(m_screen.get(), u"txtConnessione"_s)->setText(connection);
    }
    void click(const QString& command) { child<QToolButton>(m_screen.get(), command)->click(); }
    SeenBox clickAndAnswer(const QString& command, const QString& answer = {}) {
        return answerNextBox([&] { click(command); }, answer);
    }

    QString m_folder;
    std::unique_ptr<ui::TfrmArchivio> m_screen;
};

struct Refused {
    const char* name;
    QString connection;
    server::ConnectionRefusal refusal;
    QString message; // a piece of the warning Salva shows
};

class RefusedConnection : public ArchivioScreen, public ::testing::WithParamInterface<Refused> {};

const Refused kRefused[] = {
    {"password_keyword", u"host=server dbname=tavolex password=segreta"_s,
     server::ConnectionRefusal::HoldsPassword, u".pgpass"_s},
    {"password_spaced_and_quoted", u"host=server password = 'segreta' dbname=tavolex"_s,
     server::ConnectionRefusal::HoldsPassword, u".pgpass"_s},
    {"password_empty", u"host=server password="_s, server::ConnectionRefusal::HoldsPassword,
     u".pgpass"_s},
    {"password_in_uri", u"postgresql://mario:segreta@server/tavolex"_s,
     server::ConnectionRefusal::HoldsPassword, u".pgpass"_s},
    {"accented_host", u"host=s\u00E8rver dbname=tavolex"_s, server::ConnectionRefusal::NotAscii,
     u"accentate"_s},
    {"euro_in_name", u"dbname=cassa\u20AC"_s, server::ConnectionRefusal::NotAscii, u"accentate"_s},
    {"unknown_keyword", u"host=server segreto=x"_s, server::ConnectionRefusal::Malformed,
     u"non \u00E8 scritta correttamente"_s},
};

TEST_P(RefusedConnection, IsNeverWrittenAndSalvaSaysWhy) {
    const Refused& refused = GetParam();
    ASSERT_TRUE(server::saveConnection(settingsFile(), u"host=prima dbname=tavolex"_s));
    const QByteArray before = fileBytes(settingsFile());

    EXPECT_EQ(server::refusalOf(refused.connection), refused.refusal);
    EXPECT_FALSE(server::saveConnection(settingsFile(), refused.connection));
    type(refused.connection);
    const SeenBox box = clickAndAnswer(u"cmdSalva"_s);

    EXPECT_EQ(box.icon, QMessageBox::Warning);
    EXPECT_TRUE(box.text.contains(refused.message)) << qPrintable(box.text);
    EXPECT_EQ(fileBytes(settingsFile()), before);
    EXPECT_EQ(server::loadConnection(settingsFile()), u"host=prima dbname=tavolex"_s);
}

INSTANTIATE_TEST_SUITE_P(Connections, RefusedConnection, ::testing::ValuesIn(kRefused),
                         [](const auto& each) { return std::string(each.param.name); });

TEST_F(ArchivioScreen, SalvaKeepsTheConnectionForTheNextStartAndEmptyGoesBackToTheFolder) {
    EXPECT_EQ(server::loadConnection(settingsFile()), QString());
    type(u"  host=server port=5433 dbname=tavolex user=ufficio  "_s);
    const SeenBox saved = clickAndAnswer(u"cmdSalva"_s);
    EXPECT_EQ(saved.icon, QMessageBox::Information);
    EXPECT_TRUE(saved.text.contains(u"prossima partenza"_s)) << qPrintable(saved.text);
    EXPECT_TRUE(fileBytes(settingsFile())
                    .contains("[Archivio]\r\nConnessione=host=server port=5433 dbname=tavolex "
                              "user=ufficio\r\n"))
        << fileBytes(settingsFile()).constData();

    // The screen shows what the file holds when it opens again.
    m_screen->hide();
    type({});
    m_screen->show();
    EXPECT_EQ(child<QLineEdit>(m_screen.get(), u"txtConnessione"_s)->text(),
              u"host=server port=5433 dbname=tavolex user=ufficio"_s);

    type({});
    EXPECT_EQ(clickAndAnswer(u"cmdSalva"_s).icon, QMessageBox::Information);
    EXPECT_EQ(server::loadConnection(settingsFile()), QString());
}

TEST_F(ArchivioScreen, ProvaMakesTheTablesOnAReachableServer) {
    const QString connection = freshDatabase("DROP DATABASE IF EXISTS tavolex_prova",
                                             "CREATE DATABASE tavolex_prova", "tavolex_prova");
    type(connection);
    const SeenBox box = clickAndAnswer(u"cmdProva"_s);
    EXPECT_EQ(box.icon, QMessageBox::Information);
    EXPECT_TRUE(box.text.contains(u"riuscito"_s)) << qPrintable(box.text);
    EXPECT_TRUE(child<QWidget>(m_screen.get(), u"lblAttendere"_s)->isHidden());

    server::ServerConnection check(connection);
    const server::QueryResult tables = check.run("SELECT to_regclass('archives') IS NOT NULL AND"
                                                 " to_regclass('records') IS NOT NULL");
    ASSERT_TRUE(tables.ok()) << qPrintable(check.error());
    EXPECT_EQ(tables.value(0, 0), "t");
    // Prova only reads the setting: nothing is written.
    EXPECT_FALSE(QFile::exists(settingsFile()));
}

TEST_F(ArchivioScreen, ProvaOnAPortNobodyListensOnSaysWhy) {
    const SilentPort port;
    type(u"host=127.0.0.1 port=%1 dbname=tavolex connect_timeout=5"_s.arg(port.port()));
    const SeenBox box = clickAndAnswer(u"cmdProva"_s);
    EXPECT_EQ(box.icon, QMessageBox::Warning);
    EXPECT_TRUE(box.text.startsWith(u"Attenzione: non \u00E8 stato possibile collegarsi"_s))
        << qPrintable(box.text);
    EXPECT_TRUE(box.text.contains(u"refused"_s)) << qPrintable(box.text);
}

// A record of `size` bytes that differs from offset to offset and from tag to tag.
QByteArray patterned(int size, int tag) {
    QByteArray record(size, '\0');
    for (int i = 0; i < size; ++i)
        record[i] = char((i * 13 + tag * 7) % 256);
    return record;
}

TEST_F(ArchivioScreen, CopiaPutsEveryArchiveOnAnEmptyServerOnceOnly) {
    const QString connection = freshDatabase("DROP DATABASE IF EXISTS tavolex_copia",
                                             "CREATE DATABASE tavolex_copia", "tavolex_copia");
    const records::FolderStore folder(m_folder);
    struct Filled {
        records::ArchiveId id;
        int count;
    };
    const Filled filled[] = {
        {records::archiveId(records::ArchiveKind::Clients), 3},
        {records::archiveId(records::ArchiveKind::Protocol, 2025), 2},
        {records::archiveId(records::ArchiveKind::Movements, 2026), 4},
    };
    for (const Filled& archive : filled) {
        QFile file(folder.pathOf(archive.id));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        for (int tag = 1; tag <= archive.count; ++tag)
            file.write(patterned(archive.id.recordSize(), tag + archive.count * 10));
    }

    type(connection);
    const QList<SeenBox> boxes = answerBoxes([&] { click(u"cmdCopia"_s); }, {kSi, {}});
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes[0].icon, QMessageBox::Question);
    EXPECT_EQ(boxes[1].icon, QMessageBox::Information);
    EXPECT_TRUE(boxes[1].text.contains(u"Archivi copiati: 3"_s)) << qPrintable(boxes[1].text);
    EXPECT_TRUE(boxes[1].text.contains(u"Schede copiate: 9"_s)) << qPrintable(boxes[1].text);

    const server::ServerStore shared(connection);
    for (const Filled& archive : filled) {
        QFile file(folder.pathOf(archive.id));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray onDisk = file.readAll();
        QByteArray onServer;
        records::StoreError error;
        EXPECT_TRUE(records::forEachRecord(
            *shared.archive(archive.id),
            [&](qint64, const char* record) {
                onServer.append(record, archive.id.recordSize());
                return true;
            },
            &error))
            << qPrintable(error.text());
        EXPECT_EQ(onServer.size(), qsizetype(archive.count) * archive.id.recordSize());
        EXPECT_TRUE(onServer == onDisk) << qPrintable(archive.id.fileName());
    }
    EXPECT_EQ(shared.years(records::archiveEntry(records::ArchiveKind::Protocol)),
              QList<int>{2025});

    // The server now holds archives: a second copy would mix with them.
    const QList<SeenBox> again = answerBoxes([&] { click(u"cmdCopia"_s); }, {kSi, {}});
    ASSERT_EQ(again.size(), 2);
    EXPECT_EQ(again[1].icon, QMessageBox::Warning);
    EXPECT_TRUE(again[1].text.contains(u"database vuoto"_s)) << qPrintable(again[1].text);
    auto clients = shared.archive(filled[0].id)->open();
    ASSERT_NE(clients, nullptr);
    EXPECT_EQ(clients->count(), 3);
}

TEST(SharedArchiveStart, ReadsTheCardsFromTheServerAndOpensTheScreenFromTheMenu) {
    const QString connection = freshDatabase("DROP DATABASE IF EXISTS tavolex_avvio",
                                             "CREATE DATABASE tavolex_avvio", "tavolex_avvio");
    {
        const server::ServerStore shared(connection);
        auto clients = shared.archive(records::archiveId(records::ArchiveKind::Clients))->open();
        ASSERT_NE(clients, nullptr);
        const records::Record record =
            makeRecord(records::clientLayout(), {{u"Cliente", u"Solo Sul Server"_s}});
        ASSERT_EQ(clients->append(record.bytes()), 1);
    }
    const QString folder = makeProgramFolder();
    ASSERT_TRUE(server::saveConnection(settingsFile(), connection));

    ASSERT_TRUE(startApplication());
    auto* card = qobject_cast<ui::RecordCard*>(topLevel(u"TfrmClienti"_s));
    ASSERT_NE(card, nullptr);
    ui::Screens::show(u"TfrmClienti"_s);
    EXPECT_TRUE(card->showRecordAt(1));
    EXPECT_EQ(child<QLineEdit>(card, u"txtCliente"_s)->text(), u"Solo Sul Server"_s);
    EXPECT_FALSE(QFile::exists(folder + u"Clienti.pro"_s));
    card->close();

    QWidget* menu = topLevel(u"TfrmAvvio"_s);
    child<QToolButton>(menu, u"btnArchivio"_s)->click();
    QWidget* screen = topLevel(u"TfrmArchivio"_s);
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->isVisible());
    EXPECT_FALSE(menu->isVisible());
    EXPECT_EQ(child<QLineEdit>(screen, u"txtConnessione"_s)->text(), connection);
    child<QToolButton>(screen, u"cmdEsci"_s)->click();
    EXPECT_TRUE(menu->isVisible());

    stopApplication();
    records::setArchiveStore(nullptr);
}

} // namespace
