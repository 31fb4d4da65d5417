// The connection from the backend's records to the cores: the records, the start-up selection, and real
// connects against the sandbox (whose exits are local v2ray servers) with the development cores.
#include "AccessTokenInterceptor.h"
#include "AuthRemoteDataSource.h"
#include "AuthRepositoryImpl.h"
#include "CoreStatsPoller.h"
#include "Launch.h"
#include "LocaleRepositoryImpl.h"
#include "LocaleService.h"
#include "MainRemoteDataSource.h"
#include "NavigationService.h"
#include "ServerData.h"
#include "ServerFilterModel.h"
#include "ServerListModel.h"
#include "ServerSectionsModel.h"
#include "UserRepositoryImpl.h"
#include "V2rayDesktopClient.h"
#include "VPNRepositoryImpl.h"
#include "VpnConfigData.h"
#include "VpnService.h"
#include "VpnStore.h"

#include "LocalServers.h"
#include "RecordingPresenter.h"
#include "SandboxProcess.h"
#include "TestPreferences.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdio>

#include <signal.h>

namespace {

using namespace std::chrono_literals;

// SetUp signs in with this pair, so the server lists and the refused premium server in the tests
// below are those of this account.
const QString demo = QStringLiteral("demo@vexil.test");
const QString demoPassword = QStringLiteral("Demo-Password-1");

TEST(VpnRecordsTest, TheConnectionStartAnswerIsReadLeniently) {
    const QByteArray config = QByteArrayLiteral(R"({"outbound":"x"})");
    const std::string base64 = config.toBase64().toStdString();
    // Each row pairs an answer with the whole model expected from it. In the first, \n and \t are
    // JSON escapes, so the parsed connection string holds real white space, and the mapper removes
    // it inside the text as well as at the ends. An empty connection_string falls back to
    // connectionString, a number given as ip becomes its text, and a protocol that is no text ends
    // as shadowsocks. A config that is not padded base64 of UTF-8 text is dropped while the rest
    // is kept.
    const struct {
        std::string json;
        VpnConfigModel expected;
    } cases[] = {
        {R"({"protocol": "  VLESS ", "ip": "1.2.3.4", "country_code": "NL", "user_ip": "5.6.7.8",
             "connection_string": " vless://id@h:1\n ?type=tcp\t#x ", "config": ")" +
             base64 + R"("})",
         {VpnProtocol::vless, QString::fromUtf8(config), "1.2.3.4", "NL", "vless://id@h:1?type=tcp#x", "5.6.7.8"}},
        {R"({"protocol": "vless", "connection_string": "", "connectionString": "vless://a@b:2"})",
         {VpnProtocol::vless, {}, {}, {}, "vless://a@b:2", {}}},
        {R"({"protocol": "shadowsocks", "connection_string": "   "})", {}},
        {R"({})", {}},
        {R"({"protocol": 5, "ip": 7, "country_code": null})", {VpnProtocol::shadowsocks, {}, "7", {}, {}, {}}},
        {R"({"protocol": "vless", "config": "not base64!"})", {VpnProtocol::vless, {}, {}, {}, {}, {}}},
        {R"({"protocol": "vless", "config": "eyJ4IjoxfQ"})", {VpnProtocol::vless, {}, {}, {}, {}, {}}}, // no padding
        {R"({"protocol": "vless", "config": "/w=="})", {VpnProtocol::vless, {}, {}, {}, {}, {}}},       // not UTF-8
        {R"({"protocol": "vless", "config": "eyJ4IjoxfQ=="})", {VpnProtocol::vless, R"({"x":1})", {}, {}, {}, {}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        EXPECT_EQ(VpnConfigDataMapper::toModel(Json::parse(c.json)), c.expected);
    }
    // Its printed form never shows the credential.
    const QString printed = cases[0].expected.toString();
    EXPECT_TRUE(printed.startsWith("VpnConfigModel(protocol: VpnProtocol.vless, config: ***")) << printed.toStdString();
    EXPECT_FALSE(printed.contains("vless://"));
}

// Shows which gaps a server record may have. A whole number written as 2.0 is read as 2, and a
// country_id without the _country object still gives the empty country and no flag.
TEST(VpnRecordsTest, AServerWithoutItsCountryHasTheEmptyCountry) {
    const auto bare = record::fromJson<ServerData>(Json::parse(R"({"_id": 3, "proto": 2.0, "country_id": 4})"));
    const ServerModel model = ServerDataMapper::toModel(bare);
    EXPECT_EQ(model.proto, 2);
    EXPECT_EQ(model.country, ServerCountryModel());
    EXPECT_TRUE(model.flagPathIcon.isEmpty());

    const auto full = record::fromJson<ServerData>(Json::parse(
        R"({"_id": 3, "private": true, "is_favorite": true, "_country": {"_id": 4, "iso_name": "NL", "name": "N",
            "name_ru": "Н"}})"));
    const ServerModel mapped = ServerDataMapper::toModel(full);
    // The iso_name also becomes the flag, and the plain name is filed under EN beside the one from
    // name_ru.
    EXPECT_TRUE(mapped.private_ && mapped.isFavourite);
    EXPECT_EQ(mapped.flagPathIcon, "NL");
    EXPECT_EQ(mapped.country.names.value("EN"), "N");
    EXPECT_EQ(mapped.country.names.value("RU"), "Н");
    // Writing and reading again must give an equal record, so no field may be lost in either
    // direction.
    EXPECT_EQ(record::fromJson<ServerData>(record::toJson(full)), full);
    // Unlike the connection answer above, a server record with a field of the wrong type is
    // refused as a whole.
    EXPECT_THROW(record::fromJson<ServerData>(Json::parse(R"({"domain": 5})")), RecordError);
}

// A server of a country named in Russian; in any other language its title is the country's own name.
ServerModel serverIn(qint64 id, const QString& iso, const QString& name, const QString& russian) {
    ServerModel server;
    server.id = id;
    // Ten times the id keeps the two numbers apart, so code that mixes up server and country ids
    // is noticed: server 2 has country 20.
    server.countryId = id * 10;
    server.domain = QStringLiteral("10.0.0.%1").arg(id);
    server.country.isoName = iso;
    server.country.name = name;
    // Only RU is filled in. That is what makes each other language fall back to country.name.
    server.country.names = {{QStringLiteral("RU"), russian}};
    server.flagPathIcon = iso;
    return server;
}

// The order matters: the tests address Germany as row 1 and cut the list with mid().
const QList<ServerModel> threeCountries{serverIn(1, "NL", "Netherlands", "Нидерланды"),
                                        serverIn(2, "DE", "Germany", "Германия"),
                                        serverIn(3, "FI", "Finland", "Финляндия")};

// Looks the role up by its name, so it works for the plain, the filtered and the store's models
// alike, whatever numbers they give their roles.
QStringList isoCodesOf(const QAbstractItemModel& model) {
    const int role = model.roleNames().key("isoCode");
    QStringList codes;
    for (int row = 0; row < model.rowCount(); ++row)
        codes << model.index(row, 0).data(role).toString();
    return codes;
}

// Goes over the model's own role names, so a role added later is tested without a change here.
// Each value has to match the server's field of the same name, except title and isoCode, which are
// derived from the country.
TEST(ServerListTest, EveryRoleReadsTheServerAndTheTitleFollowsTheLanguage) {
    ServerListModel list;
    list.setServers(threeCountries, QStringLiteral("RU"));
    const ServerModel& germany = threeCountries.at(1);
    const QVariantMap fields = record::toVariantMap(germany);
    const QModelIndex row = list.index(1, 0);
    const auto names = list.roleNames();
    for (auto role = names.cbegin(); role != names.cend(); ++role) {
        const QString name = QString::fromUtf8(role.value());
        SCOPED_TRACE(name.toStdString());
        const QVariant expected = name == "title"     ? QVariant(QStringLiteral("Германия"))
                                  : name == "isoCode" ? QVariant(QStringLiteral("DE"))
                                                      : fields.value(name);
        // A role without a matching field would give an invalid value on both sides, and the two
        // would compare equal. This stops the test before that can pass.
        ASSERT_TRUE(expected.isValid());
        EXPECT_EQ(row.data(role.key()), expected);
        EXPECT_EQ(list.get(1).value(name), expected);
    }
    // The opposite direction: a field added to the server record must get a role too.
    for (const QString& field : fields.keys())
        EXPECT_TRUE(names.values().contains(field.toUtf8())) << "no role for " << field.toStdString();
    // Row 3 is one past the last of the three; the model answers with an empty map.
    EXPECT_TRUE(list.get(3).isEmpty());

    // The empty language has no name of its own in the country, so the title is the country's
    // plain name, as for EN.
    const struct {
        const char* language;
        const char* title;
    } cases[] = {{"RU", "Германия"}, {"EN", "Germany"}, {"", "Germany"}};
    for (const auto& c : cases) {
        list.setLanguage(QString::fromLatin1(c.language));
        EXPECT_EQ(list.get(1).value("title"), QString::fromUtf8(c.title)) << c.language;
    }
}

TEST(ServerListTest, AReloadOfTheSameLengthChangesOnlyTheChangedRowsInPlace) {
    ServerListModel list;
    list.setServers(threeCountries, QStringLiteral("EN"));
    // A reset makes a view rebuild its rows and lose its position, while dataChanged only redraws
    // the rows it names. The test tells the two apart.
    QSignalSpy resets(&list, &QAbstractItemModel::modelReset);
    QSignalSpy changes(&list, &QAbstractItemModel::dataChanged);

    // A heart pressed: the backend sends the same servers again, one of them now a favourite.
    QList<ServerModel> reloaded = threeCountries;
    reloaded[1].isFavourite = true;
    list.setServers(reloaded, QStringLiteral("EN"));
    EXPECT_TRUE(resets.isEmpty()) << "the views keep their rows";
    // dataChanged names a range from its first to its last row. The ranges are spread out into
    // single rows, so one wide signal over the whole list would show up as 0, 1, 2 and fail.
    QList<int> changedRows;
    for (const auto& change : changes)
        for (int row = change.at(0).toModelIndex().row(); row <= change.at(1).toModelIndex().row(); ++row)
            changedRows << row;
    EXPECT_EQ(changedRows, QList<int>{1});
    EXPECT_EQ(list.get(1).value("isFavourite"), true);

    changes.clear();
    list.setServers(reloaded, QStringLiteral("EN"));
    EXPECT_TRUE(changes.isEmpty()) << "an identical reload changes nothing";

    // Without the Netherlands the list has two rows instead of three. Rows can no longer be
    // compared one to one, so here a reset is expected.
    list.setServers(reloaded.mid(1), QStringLiteral("EN"));
    EXPECT_FALSE(resets.isEmpty());
    EXPECT_EQ(isoCodesOf(list), QStringList({"DE", "FI"}));
}

TEST(ServerListTest, TheSectionsFollowEachOtherAndFollowTheSearch) {
    // The lists are declared before the model that joins them. Locals are destroyed in reverse
    // order, so sections is gone before the models it reads from.
    ServerListModel free, premium, vip;
    ServerFilterModel freeShown, premiumShown;
    freeShown.setServers(&free);
    premiumShown.setServers(&premium);
    ServerSectionsModel sections;
    sections.addSection(&freeShown, Vpn::Free);
    sections.addSection(&premiumShown, Vpn::Premium);
    // The third section takes its list directly, with no filter between, so a search text does not
    // reach it.
    sections.addSection(&vip, Vpn::VipServers);
    free.setServers(threeCountries.mid(0, 2), QStringLiteral("EN"));
    premium.setServers(threeCountries.mid(2), QStringLiteral("EN"));
    vip.setServers(threeCountries.mid(1, 1), QStringLiteral("EN"));
    // Prints each row as kind:country, so "1:FI" is a premium server. This shows the order of the
    // sections and of the rows within them at once.
    const auto rows = [&] {
        QStringList shown;
        for (int row = 0; row < sections.count(); ++row) {
            const QModelIndex index = sections.index(row, 0);
            shown << QStringLiteral("%1:%2")
                         .arg(index.data(ServerSectionsModel::kindRole).toInt())
                         .arg(index.data(sections.roleNames().key("isoCode")).toString());
        }
        return shown;
    };
    EXPECT_EQ(rows(), QStringList({"0:NL", "0:DE", "1:FI", "2:DE"}));
    QSignalSpy counts(&sections, &ServerSectionsModel::countChanged);
    // The sections model is not told of the search. It has to notice the rows leaving its source
    // models, drop the premium section, which has no match, and announce the new count.
    freeShown.setFilterText(QStringLiteral("germ"));
    premiumShown.setFilterText(QStringLiteral("germ"));
    EXPECT_EQ(rows(), QStringList({"0:DE", "2:DE"}));
    EXPECT_FALSE(counts.isEmpty());
}

TEST(ServerListTest, TheSearchIgnoresCaseAndMatchesTheTitleInTheCurrentLanguage) {
    ServerListModel list;
    ServerFilterModel filtered;
    filtered.setServers(&list);
    list.setServers(threeCountries, QStringLiteral("EN"));
    // The rows build on each other, as one list and one filter are used throughout. "land" is
    // found in Netherlands and Finland under EN and in nothing under RU, where the titles are
    // Russian.
    const struct {
        const char* language;
        const char* text;
        QStringList shown;
    } cases[] = {
        {"EN", "GERM", {"DE"}}, {"EN", "land", {"NL", "FI"}}, {"EN", "", {"NL", "DE", "FI"}},
        {"EN", "герм", {}},     {"RU", "герм", {"DE"}}, // the language changes under a search that stays
        {"RU", "ФИН", {"FI"}},  {"RU", "land", {}},           {"EN", "land", {"NL", "FI"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + c.text);
        // The text goes first and the language second, so the model has to filter again on the
        // language change alone. That is what the fifth row needs: its text is the one already
        // set.
        filtered.setFilterText(QString::fromUtf8(c.text));
        list.setLanguage(QString::fromLatin1(c.language));
        EXPECT_EQ(isoCodesOf(filtered), c.shown);
        EXPECT_EQ(filtered.count(), c.shown.size());
        // first() must not be called on an empty list, so rows that expect no match stop at the
        // count.
        if (!c.shown.isEmpty()) {
            EXPECT_EQ(filtered.get(0).value("isoCode"), c.shown.first());
        }
    }

    // A reload that renames a country filters it again.
    filtered.setFilterText(QStringLiteral("ger"));
    // The list keeps its length, so the rename arrives as a changed row and not as a reset.
    // "Deutschland" does not contain "ger", and the row has to leave the filter.
    QList<ServerModel> renamed = threeCountries;
    renamed[1].country.name = QStringLiteral("Deutschland");
    list.setServers(renamed, QStringLiteral("EN"));
    EXPECT_EQ(isoCodesOf(filtered), QStringList());
}

// Stands in for the root view: records the dialogs and snack bars asked for.
struct ScreenRecorder {
    // Connects to the application-wide navigation service. The lambdas capture this without a
    // context object, so Qt cannot end the connections by itself and both handles are kept.
    ScreenRecorder() {
        dialogs = QObject::connect(&NavigationService::instance(), &NavigationService::alertDialogRequested,
                                   [this](int id, const QUrl& source, const QVariantMap& properties, bool) {
                                       dialogIds << id;
                                       dialogSources << source;
                                       dialogProperties << properties;
                                   });
        bars = QObject::connect(&NavigationService::instance(), &NavigationService::snackBarRequested,
                                [this](const QString& message, int, int) { snackBars << message; });
    }
    // The connections are cut first, since the service would otherwise call into a destroyed
    // recorder. Then each recorded dialog is reported closed, because no view is there to do it
    // and the service is shared with the tests that follow.
    ~ScreenRecorder() {
        QObject::disconnect(dialogs);
        QObject::disconnect(bars);
        for (int id : dialogIds)
            NavigationService::instance().dialogClosed(id);
    }
    // The three dialog lists grow together: the same index in each belongs to the same request.
    QList<int> dialogIds;
    QList<QUrl> dialogSources;
    QList<QVariantMap> dialogProperties;
    QStringList snackBars;
    QMetaObject::Connection dialogs;
    QMetaObject::Connection bars;
};

// Gives each test its own sandbox backend, preferences and folder with copies of the cores, and
// builds a real service over them. SetUp signs in, start() makes the service and runs its start-up
// load, and TearDown disconnects. The callbacks of the service write into notices, asked and
// answers, and screen collects the snack bars, so a test can compare everything the user would
// have been told.
class VpnTest : public ::testing::Test {
protected:
    void SetUp() override {
        NetworkRequestHandler::setPresenter(presenter);
        // The cores listen on fixed ports. A core left by another run, or a second run at the same
        // time, would make the results meaningless, so the test ends here.
        ASSERT_TRUE(portFree(V2rayDesktopClient::socksPort) && portFree(V2rayDesktopClient::apiPort))
            << "ports 10808 and 10085 must be free for this test";
        // The development cores, in a folder of this test's own.
        for (const auto& [name, from] : {std::pair(QStringLiteral("xray"), QStringLiteral(VEXIL_DEV_XRAY)),
                                         std::pair(QStringLiteral("sing-box"), QStringLiteral(VEXIL_DEV_SING_BOX)),
                                         std::pair(QStringLiteral("tun.json"), QStringLiteral(VEXIL_DEV_TUN_JSON))})
            ASSERT_TRUE(QFile::copy(from, cores.filePath(name)));
        // The copies have to be executable for their owner before the service can start them.
        QFile::setPermissions(cores.filePath(QStringLiteral("xray")), QFile::ExeOwner | QFile::ReadOwner);
        QFile::setPermissions(cores.filePath(QStringLiteral("sing-box")), QFile::ExeOwner | QFile::ReadOwner);
        // The sign-in writes to the same preferences that the clients' interceptor reads, so it
        // has to come before the first request of a service.
        ASSERT_TRUE(await(authSource->login(demo, demoPassword)).isSuccess());
    }
    // The cores outlive the service object, so an explicit disconnect is needed to free the ports
    // for the next test. TearDown also runs when SetUp has failed, and then there is no service
    // yet.
    void TearDown() override {
        if (service)
            await(service->disconnectRequest());
        NetworkRequestHandler::setPresenter(nullptr);
    }

    HttpClient::Options options() const {
        return {QUrl(sandbox.base()), std::chrono::seconds(20), std::chrono::seconds(20)};
    }
    // Builds a client of the given type whose interceptor reads the current token from the test's
    // preferences and reports English as the language.
    template <class Client> std::shared_ptr<Client> client() {
        return std::make_shared<Client>(QList<std::shared_ptr<Interceptor>>{std::make_shared<AccessTokenInterceptor>(
                                            local.preferences, [] { return QStringLiteral("en"); })},
                                        options());
    }
    // Wires the use cases as far as the service needs them. All user settings share one repository
    // over the test's preferences, and all VPN calls share one over the sandbox, so two services
    // made in one test see the same stored values.
    std::shared_ptr<AppUseCases> useCases() {
        auto user = std::make_shared<UserRepositoryImpl>(
            local.preferences,
            std::make_shared<UserRemoteDataSource>(std::make_shared<UserApiService>(client<UserAppServerApiClient>()),
                                                   local.preferences));
        auto vpn = std::make_shared<VPNRepositoryImpl>(
            std::make_shared<VPNRemoteDataSource>(std::make_shared<VPNApiService>(client<VPNAppServerApiClient>())));
        // Only the use cases named here are given an object; one that the service begins to use
        // has to be added to this list.
        return std::make_shared<AppUseCases>(AppUseCases{
            .fetchAutoConnectUseCase = std::make_shared<FetchAutoConnectUseCase>(user),
            .fetchKillSwitchUseCase = std::make_shared<FetchKillSwitchUseCase>(user),
            .fetchLastConnectedServerUseCase = std::make_shared<FetchLastConnectedServerUseCase>(user),
            .fetchLastSelectedServerUseCase = std::make_shared<FetchLastSelectedServerUseCase>(user),
            .fetchLastSelectedUseCase = std::make_shared<FetchLastSelectedUseCase>(user),
            .fetchRecommendedUseCase = std::make_shared<FetchRecommendedUseCase>(user),
            .saveAutoConnectUseCase = std::make_shared<SaveAutoConnectUseCase>(user),
            .saveKillSwitchUseCase = std::make_shared<SaveKillSwitchUseCase>(user),
            .saveLastConnectedServerUseCase = std::make_shared<SaveLastConnectedServerUseCase>(user),
            .saveLastSelectedServerUseCase = std::make_shared<SaveLastSelectedServerUseCase>(user),
            .saveLastSelectedUseCase = std::make_shared<SaveLastSelectedUseCase>(user),
            .saveRecommendedUseCase = std::make_shared<SaveRecommendedUseCase>(user),
            .setVpnConfigUseCase = std::make_shared<SetVpnConfigUseCase>(vpn),
            .fetchHealthcheckUseCase = std::make_shared<FetchHealthcheckUseCase>(vpn),
            .fetchConnectionCountUseCase = std::make_shared<FetchConnectionCountUseCase>(vpn),
            .fetchVpnServersUseCase = std::make_shared<FetchVpnServersUseCase>(vpn),
            .setFavouritesServerUseCase = std::make_shared<SetFavouritesServerUseCase>(vpn),
        });
    }
    // A service as the application makes it, over this test's preferences and cores.
    std::shared_ptr<VpnService> makeService() {
        VpnService::Options made;
        made.coreFolder = cores.path();
        // Shows no question. The server and the callback are kept, and the test answers by calling
        // it. The callbacks capture the fixture, so a service must not be used after the fixture
        // has gone.
        made.askFirstConnect = [this](const ServerModel& server, std::function<void(bool)> answer) {
            asked << server;
            answers << std::move(answer);
        };
        made.notify = [this](const QString& text) { notices << text; };
        // The probe goes through the tunnel to the sandbox, as the develop flavour's does.
        TunnelHealth::Options health;
        health.probeUrl = QUrl(sandbox.base() + QStringLiteral("/system/status"));
        made.health = health;
        return std::make_shared<VpnService>(useCases(), std::move(made));
    }
    // Replaces the service by a new one and waits for its start-up load. The ASSERT ends only this
    // helper and not the calling test.
    void start() {
        service = makeService();
        await(service->initDataMainFlow());
        ASSERT_FALSE(service->isErrorInitData());
    }
    // Speaks to the sandbox without interceptors, so these calls carry no token. A null body sends
    // the request without one.
    Json sandboxCall(RestMethod method, const QString& path, const Json& body = Json()) {
        RestApiClient plain({}, options());
        RequestOptions request;
        if (!body.is_null())
            request.body = body;
        return await(plain.request(method, path, std::move(request)));
    }
    // Tells the sandbox how to misbehave from now on, by path: a forced status, a fixed answer or
    // a delay in milliseconds. An empty object is sent to go on without faults.
    void setFaults(const Json& faults) { sandboxCall(RestMethod::post, QStringLiteral("/__sandbox/faults"), faults); }
    // Returns the country's id, not the server's, since a connect is asked for by country. The
    // free list is searched first, then premium and private, and -1 means that no list has the
    // country.
    qint64 countryOf(const QString& iso) const {
        for (const auto* list :
             {&service->freeVPNServers(), &service->premiumVPNServers(), &service->privateVPNServers()})
            for (const auto& server : *list)
                if (server.country.isoName == iso)
                    return server.countryId;
        return -1;
    }
    // The pointer goes into the list that was passed. A reload of that list ends it, so the tests
    // copy the server or take its id at once. Without a match it is null.
    const ServerModel* server(const QList<ServerModel>& list, const QString& iso) const {
        for (const auto& item : list)
            if (item.country.isoName == iso)
                return &item;
        return nullptr;
    }
    // Reads the stored text straight from the preferences, past the service, and is empty when no
    // server can be read from it.
    std::optional<ServerModel> storedServer(SettingsPrefKey key) const {
        return ServerModel::fromStoredText(local.preferences->getSettingsString(key));
    }
    // Returns when the attempt has ended, whether it worked or not; the caller checks the status.
    // The limit of 60 s leaves room for the start of real cores.
    void connectTo(const QString& iso) { await(service->actionConnectVpn(countryOf(iso)), 60s); }
    // Asks the client about the processes it holds and also tries the SOCKS port, which finds a
    // core that the client no longer knows of.
    bool coresRunning() {
        return service->client().isXrayHeld() || service->client().isSingBoxHeld() ||
               !portFree(V2rayDesktopClient::socksPort);
    }

    // The order of these members matters. They are initialised from top to bottom, and authSource
    // calls options(), which reads sandbox, and takes the preferences from local. They are
    // destroyed from bottom to top, so the service goes before the core folder and the sandbox.
    SandboxProcess sandbox{{QStringLiteral("--http")}};
    TestPreferences local;
    QTemporaryDir cores;
    std::shared_ptr<RecordingPresenter> presenter = std::make_shared<RecordingPresenter>();
    std::shared_ptr<AuthRemoteDataSource> authSource = std::make_shared<AuthRemoteDataSource>(
        std::make_shared<AuthApiService>(
            std::make_shared<AuthAppServerApiClient>(QList<std::shared_ptr<Interceptor>>{}, options())),
        local.preferences);
    std::shared_ptr<VpnService> service;
    // A question adds one entry to asked and one to answers. A test that clears only one of them
    // must not pair them by index afterwards.
    QList<ServerModel> asked;
    QList<std::function<void(bool)>> answers;
    QStringList notices;
    ScreenRecorder screen;

    // Reads the process id from the record of running cores in the core folder. 0 means that there
    // is no record or no core of that name.
    qint64 corePid(const QString& name) {
        QFile record(cores.filePath(QStringLiteral("running-cores.json")));
        if (!record.open(QIODevice::ReadOnly))
            return 0;
        for (const QJsonValue& entry : QJsonDocument::fromJson(record.readAll()).array())
            if (entry[QStringLiteral("name")].toString() == name)
                return entry[QStringLiteral("pid")].toInteger();
        return 0;
    }
    // A page fetched through the tunnel's SOCKS inbound: what a user's traffic does.
    bool trafficFlows() {
        // The page comes from a server inside the test, so the result does not depend on the
        // internet. Port 0 lets the system pick a free one.
        PageServer web(QByteArray(4096, 'y'));
        if (!web.listen(QHostAddress::LocalHost, 0))
            return false;
        QNetworkAccessManager manager;
        manager.setProxy(
            QNetworkProxy(QNetworkProxy::Socks5Proxy, QStringLiteral("127.0.0.1"), V2rayDesktopClient::socksPort));
        QNetworkRequest request(QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(web.serverPort())));
        // Shorter than the wait of 10 s below, so a tunnel that swallows the request ends as an
        // error of the reply.
        request.setTransferTimeout(5000);
        QNetworkReply* reply = manager.get(request);
        waitUntil([&] { return reply->isFinished(); }, 10s);
        // The size is compared as well, since a page cut short on its way would not be traffic
        // that flows.
        const bool ok =
            reply->isFinished() && reply->error() == QNetworkReply::NoError && reply->readAll().size() == 4096;
        delete reply;
        return ok;
    }
    // Waits for the status first and fetches a page only when it says connected. The status alone
    // says that the cores run, not that anything gets through.
    bool upWithTraffic() {
        return waitUntil([&] { return service->vpnStatus() == VPNStatus::connected; }, 30s) && trafficFlows();
    }
};

TEST_F(VpnTest, TheStartUpLoadFillsTheThreeListsAndTheirFavourites) {
    start();
    // Joins the country codes in list order, so one comparison covers the content and the order.
    const auto isos = [](const QList<ServerModel>& list) {
        QStringList codes;
        for (const auto& server : list)
            codes << server.country.isoName;
        return codes.join(QLatin1Char(','));
    };
    EXPECT_EQ(isos(service->freeVPNServers()), "NL,DE,CH");
    EXPECT_EQ(isos(service->premiumVPNServers()), "NL,FI");
    EXPECT_EQ(isos(service->privateVPNServers()), "JP") << "only the account's own private server";
    EXPECT_TRUE(service->favouritesFreeVPNServers().isEmpty());
    EXPECT_EQ(service->selectedVPNServer(), service->freeVPNServers().first()) << "all settings off: the first free";
    EXPECT_FALSE(storedServer(SettingsPrefKey::lastSelectedServer).has_value()) << "and nothing is stored";

    // A favourite is stored by the backend and the list is read again; removing it sends the id in the path.
    const ServerModel germany = *server(service->freeVPNServers(), "DE");
    ASSERT_TRUE(await(service->setFavouriteServer(true, germany, ServerType::free)));
    ASSERT_EQ(service->favouritesFreeVPNServers().size(), 1);
    EXPECT_EQ(service->favouritesFreeVPNServers().first().id, germany.id);
    EXPECT_TRUE(server(service->freeVPNServers(), "DE")->isFavourite);
    ASSERT_TRUE(await(service->setFavouriteServer(false, germany, ServerType::free)));
    EXPECT_TRUE(service->favouritesFreeVPNServers().isEmpty());
    // Exactly one request with the id in its path; the sandbox counts by method and path.
    EXPECT_EQ(sandbox.count("DELETE /api/favorites/servers/" + QByteArray::number(germany.id)), 1);

    // A list that cannot be fetched ends the load in its error state, with the handler's dialog.
    setFaults({{"force_status", {{"/network_node", 500}}}});
    // A second service meets the failing list, so the first one keeps its loaded state. Both flags
    // are checked because a failed load must also stop being shown as loading.
    auto second = makeService();
    await(second->initDataMainFlow());
    EXPECT_TRUE(second->isErrorInitData());
    EXPECT_FALSE(second->isLoadingInitData());
    EXPECT_FALSE(presenter->titles.isEmpty());
}

TEST_F(VpnTest, TheStartUpSelectionFollowsTheSettings) {
    start();
    // Copies that live as long as the table, whose rows point at them: the first free server is
    // the Netherlands and the stored one is Germany.
    const ServerModel first = service->freeVPNServers().first();
    const ServerModel stored = service->freeVPNServers().at(1);
    // Each row gives the three settings, which servers are stored beforehand, and what is
    // expected. Recommended goes before last selected: row 0 has Germany stored and still selects
    // the first server. Automatic connection uses the last connected server without a question in
    // row 5; in rows 6 and 7 none is stored, so the user is asked about the last selected or the
    // first one.
    const struct {
        bool autoConnect, recommended, lastSelected, hasLastSelected, hasLastConnected;
        const ServerModel* selected;
        bool storesFirst, requestsConnect, asks;
    } rows[] = {
        {false, true, true, true, false, &first, true, false, false},
        {false, true, false, true, false, &first, false, false, false},
        {false, false, false, true, false, &first, false, false, false},
        {false, false, true, true, false, &stored, false, false, false},
        {false, false, true, false, false, &first, true, false, false},
        {true, false, false, true, true, &stored, false, true, false},
        {true, false, true, true, false, &stored, false, false, true},
        {true, false, false, true, false, &first, false, false, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << "row " << (&row - rows));
        // The preferences are shared by all rows, so both stored servers are emptied before the
        // row writes its own.
        await(local.preferences->saveSettingsString(SettingsPrefKey::lastSelectedServer, QString()));
        await(local.preferences->saveSettingsString(SettingsPrefKey::lastConnectedServer, QString()));
        await(local.preferences->saveBool(SettingsPrefKey::isAutoConnect, row.autoConnect));
        await(local.preferences->saveBool(SettingsPrefKey::isRecommended, row.recommended));
        await(local.preferences->saveBool(SettingsPrefKey::isLastSelected, row.lastSelected));
        if (row.hasLastSelected)
            await(local.preferences->saveSettingsString(SettingsPrefKey::lastSelectedServer, stored.toStoredText()));
        if (row.hasLastConnected)
            await(local.preferences->saveSettingsString(SettingsPrefKey::lastConnectedServer, stored.toStoredText()));
        asked.clear();
        auto made = makeService();
        await(made->initDataMainFlow());
        EXPECT_EQ(made->selectedVPNServer().id, row.selected->id);
        // Checked only where the row expects a write. A false in that column makes no statement
        // about what is stored.
        if (row.storesFirst) {
            EXPECT_EQ(storedServer(SettingsPrefKey::lastSelectedServer).value_or(ServerModel()).id, first.id);
        }
        EXPECT_EQ(made->autoConnectRequested(), row.requestsConnect);
        ASSERT_EQ(asked.size(), row.asks ? 1 : 0);
        if (row.asks) {
            EXPECT_EQ(asked.first().id, row.selected->id);
            // The newest answer belongs to this row, as answers is not cleared between rows. The
            // same callback is called twice, so one question covers no and then yes.
            answers.last()(false);
            EXPECT_FALSE(made->autoConnectRequested()) << "no: nothing happens";
            answers.last()(true);
            EXPECT_TRUE(made->autoConnectRequested());
        }
    }
}

TEST_F(VpnTest, AConnectCarriesRealTrafficAndTheDisconnectLeavesNothing) {
    // 131072 bytes of one letter, large enough that the page cannot pass in a single small packet;
    // the whole content is compared at the end.
    QByteArray page(128 * 1024, 'x');
    PageServer web(page);
    ASSERT_TRUE(web.listen(QHostAddress::LocalHost, 0));
    start();
    await(service->setSettingsParameters(SettingsPrefKey::isAutoConnect)); // the last connected one is kept for it
    QList<VPNStatus> states;
    // As the context of the connection it ends the recording when it is destroyed. It is declared
    // after states, so it goes first, and the disconnect in TearDown does not write into a list
    // that is gone.
    QObject watcher; // the recording ends with the test's body
    QObject::connect(service.get(), &VpnService::vpnStatusChanged, &watcher, [&] { states << service->vpnStatus(); });

    connectTo(QStringLiteral("NL"));
    ASSERT_TRUE(waitUntil([&] { return service->vpnStatus() == VPNStatus::connected; }, 20s))
        << service->logs().join('\n').toStdString();
    // Connecting has to be announced before anything else, or the screens would jump from
    // disconnected to connected.
    EXPECT_EQ(states.first(), VPNStatus::connecting);
    EXPECT_EQ(service->currentConnectCountryCode(), "NL");
    // The exits of the sandbox are local servers on loopback addresses of their own, so the
    // address shows which exit was used.
    EXPECT_EQ(service->currentConnectCountryIp(), "127.0.0.2");
    EXPECT_EQ(storedServer(SettingsPrefKey::lastConnectedServer).value_or(ServerModel()).id,
              service->selectedVPNServer().id);

    QNetworkAccessManager manager;
    manager.setProxy(
        QNetworkProxy(QNetworkProxy::Socks5Proxy, QStringLiteral("127.0.0.1"), V2rayDesktopClient::socksPort));
    QNetworkReply* reply =
        manager.get(QNetworkRequest(QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(web.serverPort()))));
    ASSERT_TRUE(waitUntil([&] { return reply->isFinished(); }, 20s));
    EXPECT_EQ(reply->error(), QNetworkReply::NoError) << reply->errorString().toStdString();
    EXPECT_EQ(reply->readAll(), page);
    reply->deleteLater();

    // The last connected server is written once for the connection, not on every report.
    QSignalSpy rewrites(service.get(), &VpnService::lastConnectedVPNServerChanged);
    // Three seconds of reports. Only the develop flavour can be told to ask the development core (Debian's v2ray)
    // for its statistics under its own package; a production build asks Xray's, its reports carry no uptime, and
    // the three seconds are waited out.
    if (CoreStatsPoller::package() != QLatin1String(CoreStatsPoller::xrayPackage)) {
        // The uptime comes only with the core's own reports, so three seconds of it prove that
        // reports kept arriving.
        ASSERT_TRUE(waitUntil([&] { return service->v2rayStatus().duration >= 3s; }, 10s));
    } else {
        std::printf("[ SKIPPED PART ] the uptime in the reports: the development core's statistics package is a "
                    "develop-only switch (VEXIL_CORE_STATS_PACKAGE)\n");
        // The condition is never true, so this simply lets the event loop run for 3.5 s. A plain
        // sleep would hold up the reports.
        waitUntil([] { return false; }, 3500ms);
    }
    EXPECT_EQ(rewrites.count(), 0);

    await(service->disconnectRequest());
    EXPECT_EQ(service->vpnStatus(), VPNStatus::disconnected);
    EXPECT_TRUE(service->currentConnectCountryCode().isEmpty());
    EXPECT_TRUE(service->currentConnectCountryIp().isEmpty());
    // The status changes before the system has let go of the ports, so their release is waited for
    // and not checked at once.
    EXPECT_TRUE(waitUntil([&] { return !coresRunning() && portFree(V2rayDesktopClient::apiPort); }, 10s));
}

TEST_F(VpnTest, FailedAttemptsEndWithTheirTextAndStartNoCore) {
    start();
    // Each row names the faults to set, the country to connect to, the final status and the one
    // text expected. A failed health check or connection count ends as disconnected, also when the
    // count arrives with status 200 but holds a word. The premium server and the Shadowsocks
    // server need no fault: the account's plan and the server's protocol are enough, and both end
    // as error.
    const struct {
        const char* name;
        Json faults;
        QString iso;
        VPNStatus end;
        QString snackBar;
    } cases[] = {
        {"health check",
         {{"force_status", {{"/system/status", 500}}}},
         "NL",
         VPNStatus::disconnected,
         QStringLiteral("К сожалению, сервер данный момент не доступен!")},
        {"connection count",
         {{"force_status", {{"/network/users_stat", 500}}}},
         "NL",
         VPNStatus::disconnected,
         QStringLiteral("Не удалось получить количество подключений к серверу. Повторите попытку позже!")},
        {"connection count not a number",
         {{"respond", {{"/network/users_stat", {{"status", 200}, {"body", {{"connected_devices", "two"}}}}}}}},
         "NL",
         VPNStatus::disconnected,
         QStringLiteral("Не удалось получить количество подключений к серверу. Повторите попытку позже!")},
        {"premium on a free plan", Json::object(), "FI", VPNStatus::error,
         QStringLiteral("This server is available with a paid plan only.")},
        {"shadowsocks", Json::object(), "CH", VPNStatus::error,
         QStringLiteral("Протокол Shadowsocks временно не работает")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set in every row, also when empty, so that the faults of the row before do not reach
        // this one. The last row begins from the error state that the premium row left.
        setFaults(c.faults);
        screen.snackBars.clear();
        connectTo(c.iso);
        EXPECT_EQ(service->vpnStatus(), c.end);
        // Compares the whole list, so a failure that is told twice fails the row too.
        EXPECT_EQ(screen.snackBars, c.snackBar.isEmpty() ? QStringList() : QStringList{c.snackBar});
        EXPECT_FALSE(coresRunning());
        EXPECT_TRUE(service->currentConnectCountryIp().isEmpty()) << "no exit is shown that is not in use";
    }
}

TEST_F(VpnTest, ATunnelWhoseCoreDiesSaysSoAndComesBackOnItsOwn) {
    start();
    connectTo(QStringLiteral("DE"));
    ASSERT_EQ(service->vpnStatus(), VPNStatus::connected) << service->logs().join('\n').toStdString();
    const qint64 xray = corePid(QStringLiteral("xray"));
    // The number is needed for the kill below. 0 stands for no record, and a signal to process 0
    // would go to the test's own process group.
    ASSERT_GT(xray, 0);
    // Records each change of the condition, so that a short step in between that the waits could
    // miss is still seen at the end.
    QList<TunnelCondition> conditions;
    QObject watcher;
    QObject::connect(service.get(), &VpnService::tunnelConditionChanged, &watcher,
                     [&] { conditions << service->tunnelCondition(); });

    screen.snackBars.clear();
    ::kill(static_cast<pid_t>(xray), SIGKILL);
    ASSERT_TRUE(waitUntil([&] { return service->tunnelCondition() == TunnelCondition::reconnecting; }, 10s));
    EXPECT_EQ(service->vpnStatus(), VPNStatus::connecting) << "the screens know a reconnect as connecting";
    EXPECT_EQ(service->reconnectAttempt(), 1);
    EXPECT_EQ(service->currentConnectCountryCode(), "DE") << "it comes back to the same country";
    EXPECT_EQ(screen.snackBars, QStringList{QStringLiteral("The VPN connection was lost. Reconnecting…")});
    EXPECT_EQ(notices, QStringList{QStringLiteral("The VPN connection was lost. Reconnecting…")});
    EXPECT_TRUE(waitUntil([&] { return !service->client().isSingBoxHeld(); }, 10s))
        << "without the kill switch the other core goes down with it";

    // Waits for a page through the new tunnel, as a restarted core alone does not show that its
    // exit works.
    ASSERT_TRUE(upWithTraffic()) << service->logs().join('\n').toStdString();
    EXPECT_EQ(service->currentConnectCountryCode(), "DE");
    // A different process id proves that a new core was started and not that the old one was
    // reported as running.
    EXPECT_NE(corePid(QStringLiteral("xray")), xray);
    EXPECT_EQ(notices.last(), QStringLiteral("The VPN connection is back."));
    // Exactly two changes: one reconnect, then normal. A second loss on the way would add entries.
    EXPECT_EQ(conditions, (QList<TunnelCondition>{TunnelCondition::reconnecting, TunnelCondition::normal}));
}

TEST_F(VpnTest, WithTheKillSwitchALostTunnelStaysBlockedInTheTunnelCoreUntilItIsBack) {
    start();
    connectTo(QStringLiteral("NL"));
    ASSERT_EQ(service->vpnStatus(), VPNStatus::connected) << service->logs().join('\n').toStdString();
    // Reads the setting from the file on disk each time, since this is what the TUN core gets to
    // see when it starts.
    const auto strictRoute = [&] {
        QFile tun(cores.filePath(QStringLiteral("tun.json")));
        tun.open(QIODevice::ReadOnly);
        return QJsonDocument::fromJson(tun.readAll())[QStringLiteral("inbounds")][0][QStringLiteral("strict_route")];
    };
    EXPECT_EQ(strictRoute(), QJsonValue(false));
    // Turned on while connected: the TUN core reads its routing only when it starts, so the tunnel is made again.
    const qint64 loose = corePid(QStringLiteral("sing-box"));
    // Called with only a key, this flips the stored setting: on here, off again near the end of
    // the test.
    await(service->setSettingsParameters(SettingsPrefKey::isKillSwitch));
    EXPECT_EQ(service->tunnelCondition(), TunnelCondition::reconnecting);
    ASSERT_TRUE(upWithTraffic()) << service->logs().join('\n').toStdString();
    EXPECT_EQ(strictRoute(), QJsonValue(true));
    const qint64 singBox = corePid(QStringLiteral("sing-box"));
    EXPECT_NE(singBox, loose);
    // The restart for the new routing is over. What is told from here on belongs to the killed
    // core alone.
    notices.clear();

    ::kill(static_cast<pid_t>(corePid(QStringLiteral("xray"))), SIGKILL);
    // Blocked and not reconnecting: the same loss as in the test before, but the switch is on and
    // the TUN core still stands.
    ASSERT_TRUE(waitUntil([&] { return service->tunnelCondition() == TunnelCondition::blocked; }, 10s));
    EXPECT_EQ(notices,
              QStringList{QStringLiteral("The VPN connection was lost. Traffic is blocked until it is back.")});
    EXPECT_TRUE(screen.snackBars.isEmpty()) << screen.snackBars.join('\n').toStdString();
    EXPECT_TRUE(service->client().isSingBoxHeld()) << "the TUN core holds the traffic";

    ASSERT_TRUE(upWithTraffic()) << service->logs().join('\n').toStdString();
    // An equal process id is the proof of the block. Had the core been restarted, traffic could
    // have gone past it for a moment.
    EXPECT_EQ(corePid(QStringLiteral("sing-box")), singBox) << "the same TUN core all along";
    EXPECT_EQ(strictRoute(), QJsonValue(true));

    // The TUN core itself gone: nothing holds the traffic, so the window must not say blocked.
    ::kill(static_cast<pid_t>(singBox), SIGKILL);
    // With the block gone the condition has to fall back to reconnecting, and the tunnel is then
    // made again with both cores.
    ASSERT_TRUE(waitUntil([&] { return service->tunnelCondition() == TunnelCondition::reconnecting; }, 10s))
        << "condition " << toString(service->tunnelCondition()).toStdString();
    ASSERT_TRUE(upWithTraffic()) << service->logs().join('\n').toStdString();

    // Turned off, the next connection routes as before.
    await(service->disconnectRequest());
    await(service->setSettingsParameters(SettingsPrefKey::isKillSwitch));
    connectTo(QStringLiteral("NL"));
    EXPECT_EQ(strictRoute(), QJsonValue(false));
}

TEST_F(VpnTest, AnExitThatSwallowsTrafficIsToldAndTheTunnelComesBackWhenItHeals) {
    start();
    connectTo(QStringLiteral("NL"));
    ASSERT_EQ(service->vpnStatus(), VPNStatus::connected);
    QList<TunnelCondition> conditions;
    QObject watcher;
    QObject::connect(service.get(), &VpnService::tunnelConditionChanged, &watcher,
                     [&] { conditions << service->tunnelCondition(); });
    const qint64 xray = corePid(QStringLiteral("xray"));
    // The exit stays reachable but passes nothing on. The cores see no fault, so only the probe
    // through the tunnel can find it.
    sandboxCall(RestMethod::post, QStringLiteral("/__sandbox/exit"), {{"state", "swallowing"}});
    // The first sign is a state of its own: noTraffic is shown while the probe goes on, and only
    // lasting silence leads to a reconnect.
    ASSERT_TRUE(waitUntil([&] { return service->tunnelCondition() == TunnelCondition::noTraffic; }, 15s))
        << service->logs().join('\n').toStdString();
    EXPECT_EQ(service->vpnStatus(), VPNStatus::connected) << "the cores still run";
    ASSERT_TRUE(waitUntil([&] { return service->tunnelCondition() == TunnelCondition::reconnecting; }, 20s));
    EXPECT_EQ(notices, QStringList{QStringLiteral("The VPN connection was lost. Reconnecting…")});

    sandboxCall(RestMethod::post, QStringLiteral("/__sandbox/exit"), {{"state", "running"}});
    // Both are needed, because the status says connected under noTraffic as well. The long limit
    // is for the waits between attempts, which have grown while the exit was still swallowing.
    ASSERT_TRUE(waitUntil(
        [&] {
            return service->vpnStatus() == VPNStatus::connected &&
                   service->tunnelCondition() == TunnelCondition::normal;
        },
        90s));
    EXPECT_TRUE(trafficFlows());
    EXPECT_NE(corePid(QStringLiteral("xray")), xray);
    // Only the first entry is fixed. How many steps follow depends on how many attempts fail
    // before the exit heals.
    EXPECT_EQ(conditions.first(), TunnelCondition::noTraffic);
    EXPECT_EQ(notices.last(), QStringLiteral("The VPN connection is back."));
}

TEST_F(VpnTest, ADisconnectDuringAReconnectEndsItAndNothingStartsLater) {
    start();
    connectTo(QStringLiteral("NL"));
    ASSERT_EQ(service->vpnStatus(), VPNStatus::connected);
    // The reconnect waits for the backend, so the disconnect meets it under way.
    setFaults({{"delays", {{"/network/start", 1500}}}});
    ::kill(static_cast<pid_t>(corePid(QStringLiteral("xray"))), SIGKILL);
    // The connect sent the first of these requests and the reconnect the second. At two, the
    // attempt is waiting for its answer, and the disconnect comes within the delay of 1.5 s.
    ASSERT_TRUE(waitUntil([&] { return sandbox.count("POST /api/network/start") == 2; }, 10s));
    await(service->disconnectRequest());
    EXPECT_EQ(service->vpnStatus(), VPNStatus::disconnected);
    EXPECT_EQ(service->tunnelCondition(), TunnelCondition::normal);
    QTest::qWait(6000); // the late answer, and the next retries' time, pass
    EXPECT_EQ(service->vpnStatus(), VPNStatus::disconnected);
    EXPECT_FALSE(coresRunning());
    // Still two: neither a retry already planned nor the late answer may begin another attempt.
    EXPECT_EQ(sandbox.count("POST /api/network/start"), 2) << "no retry after the disconnect";
}

TEST_F(VpnTest, AfterSleepOrANetworkChangeTheTunnelIsMadeAgainWithoutAWord) {
    start();
    connectTo(QStringLiteral("NL"));
    ASSERT_EQ(service->vpnStatus(), VPNStatus::connected);
    // Both events run in one connection, one after the other, so the second also shows that a
    // refreshed tunnel can be refreshed again.
    for (const bool sleep : {true, false}) {
        SCOPED_TRACE(sleep ? "resumed" : "network changed");
        const qint64 xray = corePid(QStringLiteral("xray"));
        if (sleep)
            service->onResumed();
        else
            service->onNetworkChanged();
        // Checked without waiting: the condition has to change within the call itself, before any
        // core has been stopped.
        EXPECT_EQ(service->tunnelCondition(), TunnelCondition::reconnecting);
        ASSERT_TRUE(upWithTraffic()) << service->logs().join('\n').toStdString();
        EXPECT_NE(corePid(QStringLiteral("xray")), xray);
    }
    // Nothing failed here, so neither the loss nor the return is told, in a notice or in a snack
    // bar.
    EXPECT_TRUE(notices.isEmpty()) << notices.join('\n').toStdString();
    EXPECT_TRUE(screen.snackBars.isEmpty());
}

TEST_F(VpnTest, AConnectDuringADisconnectIsKeptAndRunsOnceTheCoresAreDown) {
    start();
    connectTo(QStringLiteral("NL"));
    ASSERT_EQ(service->vpnStatus(), VPNStatus::connected);
    // Changes the selection while the tunnel to the Netherlands is up. The kept connect has to go
    // to the server selected now, which tells it apart from a return to the old one.
    await(
        service->setSettingsParameters(SettingsPrefKey::lastSelectedServer, *server(service->freeVPNServers(), "DE")));
    VpnStore store(service, nullptr, nullptr);
    QList<VPNStatus> states;
    QObject watcher;
    // The button is pressed while the cores are being stopped: the press is a connect, kept for later.
    QObject::connect(service.get(), &VpnService::vpnStatusChanged, &watcher, [&] {
        // Compares the whole list and not only the newest state, so the button is pressed once, on
        // the first change. The connect causes changes of its own, and they come through here
        // again.
        states << service->vpnStatus();
        if (states == QList<VPNStatus>{VPNStatus::disconnecting})
            store.actionConnectVpn();
    });
    await(service->disconnectRequest());
    ASSERT_TRUE(upWithTraffic()) << service->logs().join('\n').toStdString();
    EXPECT_EQ(service->currentConnectCountryCode(), "DE");
    // Disconnected does not appear between the two: the kept connect starts as soon as the stop is
    // done, and the screens never show an idle moment.
    EXPECT_EQ(states, (QList<VPNStatus>{VPNStatus::disconnecting, VPNStatus::connecting, VPNStatus::connected}));
}

TEST_F(VpnTest, ADisconnectWhileTheBackendIsAnsweringStopsTheAttempt) {
    start();
    // The answer to the start request comes 1.5 s late, which leaves time to disconnect while the
    // attempt waits for it.
    setFaults({{"delays", {{"/network/start", 1500}}}});
    QList<VPNStatus> states;
    QObject watcher; // the recording ends with the test's body
    QObject::connect(service.get(), &VpnService::vpnStatusChanged, &watcher, [&] { states << service->vpnStatus(); });
    bool attemptEnded = false;
    const auto attempt = [&]() -> QCoro::Task<> { // kept alive until the end of the test
        co_await service->actionConnectVpn(countryOf(QStringLiteral("NL")));
        attemptEnded = true;
    };
    // Started without waiting for it, so that the test can act while the attempt is under way.
    // attemptEnded tells later that the coroutine has run to its end.
    launch(attempt());
    ASSERT_TRUE(waitUntil([&] { return sandbox.count("POST /api/network/start") == 1; }, 10s));
    await(service->disconnectRequest());
    EXPECT_EQ(service->vpnStatus(), VPNStatus::disconnected);
    // The attempt has to return by itself after the disconnect. The test also needs it to be over,
    // as the coroutine writes to variables of this function.
    ASSERT_TRUE(waitUntil([&] { return attemptEnded; }, 10s));
    QTest::qWait(2500); // the cores would be up by now
    EXPECT_EQ(service->vpnStatus(), VPNStatus::disconnected);
    EXPECT_FALSE(coresRunning());
    EXPECT_EQ(states.last(), VPNStatus::disconnected);
    EXPECT_TRUE(service->currentConnectCountryCode().isEmpty());
}

TEST_F(VpnTest, AFailureArrivingAfterTheDisconnectShowsNothing) {
    start();
    // Delay and failure are set for the same path, so the failure arrives 1.5 s after the request,
    // when the disconnect has already been asked for.
    setFaults({{"delays", {{"/network/users_stat", 1500}}}, {"force_status", {{"/network/users_stat", 500}}}});
    bool attemptEnded = false;
    // The captures live in this lambda object and not in the coroutine, so it needs a name: a
    // temporary would be gone before the coroutine goes on after its first wait.
    const auto attempt = [&]() -> QCoro::Task<> {
        co_await service->actionConnectVpn(countryOf(QStringLiteral("NL")));
        attemptEnded = true;
    };
    launch(attempt());
    // The health check comes before the connection count. Once its request is seen, the attempt is
    // really under way, and the count that will fail is still to be answered.
    ASSERT_TRUE(waitUntil([&] { return sandbox.count("GET /api/system/status") == 1; }, 10s));
    await(service->disconnectRequest());
    ASSERT_TRUE(waitUntil([&] { return attemptEnded; }, 10s));
    // The same failure shows a text in the table of failed attempts above. Here the user has
    // already ended the attempt, so it stays silent.
    EXPECT_TRUE(screen.snackBars.isEmpty()) << screen.snackBars.join('\n').toStdString();
    EXPECT_EQ(service->vpnStatus(), VPNStatus::disconnected);
}

TEST_F(VpnTest, ASignOutEndsTheConnectionAndAPendingAutomaticOne) {
    start();
    connectTo(QStringLiteral("NL"));
    ASSERT_TRUE(waitUntil([&] { return service->vpnStatus() == VPNStatus::connected; }, 20s));
    // Sets a request that nothing has taken up yet. A sign-out has to drop it, or the next account
    // would be connected without asking.
    service->setAutoConnectRequested(true);
    await(service->endForSignOut());
    EXPECT_EQ(service->vpnStatus(), VPNStatus::disconnected);
    EXPECT_FALSE(service->autoConnectRequested());
    EXPECT_TRUE(waitUntil([&] { return !coresRunning(); }, 10s));
    EXPECT_FALSE(QFile::exists(cores.filePath(QStringLiteral("config.json")))) << "the credential is not left behind";

    // A start-up load still under way selects nothing and asks for no connection for the account that has gone.
    setFaults({{"delays", {{"/network_node", 800}}}});
    auto load = makeService();
    // Written before the load begins, so the load finds automatic connection on and a last
    // connected server. Without these the checks at the end would hold even if the sign-out did
    // nothing.
    await(local.preferences->saveBool(SettingsPrefKey::isAutoConnect, true)); // it would connect at once
    await(local.preferences->saveSettingsString(SettingsPrefKey::lastConnectedServer,
                                                service->freeVPNServers().first().toStoredText()));
    bool loaded = false;
    const auto loading = [&]() -> QCoro::Task<> {
        co_await load->initDataMainFlow();
        loaded = true;
    };
    launch(loading());
    // Comes while the server lists are held back for 800 ms. The load still runs to its end, but
    // it must not act on what it then receives.
    await(load->endForSignOut());
    ASSERT_TRUE(waitUntil([&] { return loaded; }, 10s));
    EXPECT_TRUE(load->selectedVPNServer().isEmpty());
    EXPECT_FALSE(load->autoConnectRequested());
}

TEST_F(VpnTest, ACoreThatCannotStartLeavesNoOtherCoreRunning) {
    start();
    // Removed after the start-up load and before the connect, so the attempt itself meets the
    // missing core.
    ASSERT_TRUE(QFile::remove(cores.filePath(QStringLiteral("sing-box"))));
    connectTo(QStringLiteral("NL"));
    EXPECT_EQ(service->vpnStatus(), VPNStatus::error);
    // The attempt needs both cores. When one fails, the other must not stay behind with the port
    // open and no tunnel around it.
    EXPECT_FALSE(service->client().isXrayHeld());
    EXPECT_TRUE(waitUntil([&] { return portFree(V2rayDesktopClient::socksPort); }, 10s));
    EXPECT_TRUE(service->currentConnectCountryIp().isEmpty());
}

TEST_F(VpnTest, ATunnelLeftByAnEarlierRunIsTakenOverAndEndedByDisconnect) {
    start();
    // The exit of a taken-over tunnel is the last connected server, kept while automatic connection is on.
    await(service->setSettingsParameters(SettingsPrefKey::isAutoConnect));
    // Germany and not the first server of the list, so the country shown after the restart can
    // only come from what was stored.
    await(
        service->setSettingsParameters(SettingsPrefKey::lastSelectedServer, *server(service->freeVPNServers(), "DE")));
    connectTo(QStringLiteral("DE"));
    ASSERT_TRUE(waitUntil([&] { return service->vpnStatus() == VPNStatus::connected; }, 20s));
    // The old service must be gone before the next one is made, so that the new one finds only the
    // running cores and the files they left.
    service.reset(); // the program ends without a disconnect: the tunnel stays up

    start();
    EXPECT_EQ(service->vpnStatus(), VPNStatus::connected) << "both cores run: the tunnel is up";
    EXPECT_EQ(service->currentConnectCountryCode(), "DE");
    // The new service made no request for this connection; the address has to come from the last
    // connected server in the preferences.
    EXPECT_EQ(service->currentConnectCountryIp(), "127.0.0.4");
    EXPECT_TRUE(trafficFlows());

    // The cores were started through another service object. Taking them over includes being able
    // to stop them, which the free ports prove.
    await(service->disconnectRequest());
    EXPECT_EQ(service->vpnStatus(), VPNStatus::disconnected);
    EXPECT_TRUE(waitUntil(
        [&] { return portFree(V2rayDesktopClient::socksPort) && portFree(V2rayDesktopClient::apiPort); }, 10s));

    // With the cores gone, the next start says disconnected and shows no exit.
    service.reset();
    start();
    EXPECT_EQ(service->vpnStatus(), VPNStatus::disconnected);
    EXPECT_TRUE(service->currentConnectCountryIp().isEmpty());
}

TEST_F(VpnTest, TheStoreConnectsOnAPendingRequestOnceAndSearchesWithoutRebuilding) {
    start();
    service->setAutoConnectRequested(true);
    {
        // The constructor takes up the pending request: the flag is cleared and the connect begins
        // before it returns. The inner block ends this store, so the second one is built with no
        // request waiting.
        VpnStore store(service, nullptr, nullptr);
        EXPECT_FALSE(service->autoConnectRequested());
        EXPECT_EQ(service->vpnStatus(), VPNStatus::connecting) << "one connect for the pending request";
        store.actionConnectVpn(); // in any state but disconnected, the button disconnects
        ASSERT_TRUE(waitUntil([&] { return service->vpnStatus() == VPNStatus::disconnected; }, 20s));
    }
    VpnStore store(service, nullptr, nullptr);
    EXPECT_EQ(service->vpnStatus(), VPNStatus::disconnected) << "no request: no connect";
    EXPECT_EQ(store.freeVPNServers()->count(), 3);
    // The text and the search are two calls. The lists are already filtered when the second
    // returns; only the searching sign stays on for a while.
    store.setSearchText(QStringLiteral("ger"));
    store.handleServersSearch(QStringLiteral("ger"));
    EXPECT_EQ(store.freeVPNServers()->count(), 1);
    EXPECT_EQ(store.freeVPNServers()->get(0).value("isoCode"), "DE");
    EXPECT_EQ(store.premiumVPNServers()->count(), 0);
    EXPECT_TRUE(store.isSearching());
    QTest::qWait(600);
    store.setSearchText(QStringLiteral("gerx"));
    store.handleServersSearch(QStringLiteral("gerx"));
    // 1.2 s have passed since the first change, but only 0.6 s since the second. With a one-second
    // timer that was not restarted, the sign would already be off.
    QTest::qWait(600);
    EXPECT_TRUE(store.isSearching()) << "a second change restarts the second";
    EXPECT_TRUE(waitUntil([&] { return !store.isSearching(); }, 3s));

    // Selecting by id from any list stores the choice.
    const qint64 finland = server(service->premiumVPNServers(), "FI")->id;
    store.selectVpnServer(finland);
    EXPECT_TRUE(waitUntil([&] { return store.selectedServerId() == finland; }, 2s));
    EXPECT_EQ(storedServer(SettingsPrefKey::lastSelectedServer).value_or(ServerModel()).id, finland);
}

TEST_F(VpnTest, TheStoreRenewsOnlyTheListWhoseServersChangedAndRetitlesOnALanguageChange) {
    start();
    // The language is kept in the test's preferences; there is no client, since nothing here asks
    // the backend for it.
    auto languages =
        std::make_shared<LocaleRepositoryImpl>(std::make_shared<MainRemoteDataSource>(nullptr, local.preferences));
    auto locale = std::make_shared<LocaleService>(std::make_shared<AppUseCases>(
        AppUseCases{.fetchLocalizationUseCase = std::make_shared<FetchLocalizationUseCase>(languages),
                    .updateLocalizationUseCase = std::make_shared<UpdateLocalizationUseCase>(languages)}));
    // Fixes the starting language, so that the change to Russian later is a real one.
    await(locale->changeLocalization(LanguageFlags::english));
    VpnStore store(service, nullptr, locale);
    // The tests below speak of these lists by index: 0 to 2 are free, premium and private, and 3
    // to 5 are their favourites in the same order.
    const QList<QAbstractItemModel*> lists{
        store.freeVPNServers(),           store.premiumVPNServers(),           store.privateVPNServers(),
        store.favouritesFreeVPNServers(), store.favouritesPremiumVPNServers(), store.favouritesPrivateVPNServers()};
    // Held by pointer because a QSignalSpy is a QObject and can be neither copied nor moved into
    // the vector.
    std::vector<std::unique_ptr<QSignalSpy>> resets, changes;
    for (auto* list : lists) {
        resets.push_back(std::make_unique<QSignalSpy>(list, &QAbstractItemModel::modelReset));
        changes.push_back(std::make_unique<QSignalSpy>(list, &QAbstractItemModel::dataChanged));
    }
    const auto untouched = [&](int list) { return resets.at(list)->isEmpty() && changes.at(list)->isEmpty(); };

    const qint64 germany = server(service->freeVPNServers(), "DE")->id;
    store.setFavourites(true, germany, static_cast<int>(ServerType::free));
    ASSERT_TRUE(waitUntil([&] { return store.favouritesFreeVPNServers()->count() == 1; }, 10s));
    EXPECT_EQ(store.favouritesFreeVPNServers()->get(0).value("id"), germany);
    // Only the heart of one row has changed, so views of the free list keep their rows and their
    // position.
    EXPECT_TRUE(resets.at(0)->isEmpty()) << "the free list changes in place";
    EXPECT_EQ(store.freeVPNServers()->get(1).value("isFavourite"), true);
    // List 3 is left out, as it gains the new favourite. The other four hold nothing that has
    // changed and must not send a signal.
    for (int other : {1, 2, 4, 5})
        EXPECT_TRUE(untouched(other)) << "list " << other << " changed with the free list";

    // Forgets the changes made by the favourite, so that what is counted next comes from the
    // language alone.
    for (auto& spy : changes)
        spy->clear();
    await(locale->changeLocalization(LanguageFlags::russia));
    EXPECT_EQ(store.freeVPNServers()->get(1).value("title"), QStringLiteral("Германия"));
    EXPECT_EQ(store.favouritesFreeVPNServers()->get(0).value("title"), QStringLiteral("Германия"));
    EXPECT_EQ(store.premiumVPNServers()->get(1).value("title"), QStringLiteral("Финляндия"));
    // Lists 4 and 5 have no favourites and therefore no rows to title again, so nothing is
    // expected of them.
    for (int list : {0, 1, 2, 3})
        EXPECT_FALSE(changes.at(list)->isEmpty()) << "list " << list << " was not titled again";
    // Upper case against the title in mixed case: the search has to ignore case in Cyrillic too
    // and use the language set just now.
    store.setSearchText(QStringLiteral("ГЕРМ"));
    EXPECT_EQ(isoCodesOf(*store.freeVPNServers()), QStringList({"DE"}));
}

} // namespace
