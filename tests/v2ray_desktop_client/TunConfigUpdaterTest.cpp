#include "TunConfigUpdater.h"

#include <QFile>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace {

QString configurationFor(const char* vnextAddress, const char* serversAddress = nullptr) {
    nlohmann::json settings = nlohmann::json::object();
    if (vnextAddress)
        settings["vnext"] = {{{"address", vnextAddress}}};
    if (serversAddress)
        settings["servers"] = {{{"address", serversAddress}}};
    const nlohmann::json configuration = {
        {"outbounds", {{{"tag", "direct"}}, {{"tag", "proxy"}, {"settings", settings}}}}};
    return QString::fromStdString(configuration.dump());
}

class TunConfigUpdaterTest : public ::testing::Test {
protected:
    QString write(const QByteArray& text) {
        QFile file(path);
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(text);
        return path;
    }
    QByteArray read() {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }
    QTemporaryDir folder;
    QString path = folder.filePath(QStringLiteral("tun.json"));
};

const QByteArray withRules = R"({"log":{"level":"warn"},"dns":{"servers":[],"rules":[
    {"server":"local_local","domain":["old.example"]},
    {"outbound":"any","server":"local_local"},
    {"server":"remote","domain":["keep.example"]}]},"route":{}})";

TEST_F(TunConfigUpdaterTest, DomainRuleReplacesTheOldOneAtTheFront) {
    write(withRules);
    EXPECT_EQ(updateTunConfig(path, configurationFor("vnext.example", "servers.example")),
              QStringList{"[TUN] Added domain to tun.json: servers.example"});
    const auto tun = nlohmann::ordered_json::parse(read().toStdString());
    EXPECT_EQ(tun["dns"]["rules"].dump(),
              R"([{"server":"local_local","domain":["servers.example"]},{"outbound":"any","server":"local_local"},)"
              R"({"server":"remote","domain":["keep.example"]}])");
    EXPECT_EQ(tun.begin().key(), "log") << "the rest of the file keeps its order";
    EXPECT_TRUE(read().startsWith("{\n  \"log\": {"));
}

TEST_F(TunConfigUpdaterTest, AddressesThatAreNotDomainsLeaveNoDomainRule) {
    for (const char* address : {"1.2.3.4", "2001:db8::1", "[::1]", ""}) {
        SCOPED_TRACE(address);
        write(withRules);
        EXPECT_EQ(updateTunConfig(path, configurationFor(address)),
                  QStringList{"[TUN] No domain found, removed domain rule from tun.json"});
        const auto tun = nlohmann::json::parse(read().toStdString());
        EXPECT_EQ(tun["dns"]["rules"].size(), 2u);
        EXPECT_FALSE(tun["dns"]["rules"][0].contains("domain"));
    }
    EXPECT_EQ(proxyServerDomain(configurationFor("1.2.3.400")), "1.2.3.400") << "not an IPv4 address";
}

TEST_F(TunConfigUpdaterTest, FilesThatCannotBeUpdatedAreLeftAloneAndSaySo) {
    const QByteArray withoutDns = R"({"inbounds":[]})";
    write(withoutDns);
    EXPECT_TRUE(updateTunConfig(path, configurationFor("a.example")).isEmpty());
    EXPECT_EQ(read(), withoutDns);

    const QByteArray broken = R"({"dns": {"rules": [)";
    write(broken);
    const QStringList lines = updateTunConfig(path, configurationFor("a.example"));
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].startsWith("[TUN] Error updating tun.json: ")) << lines[0].toStdString();
    EXPECT_EQ(read(), broken);

    // Nested so deep that writing it back would overflow the stack.
    const QByteArray deep = R"({"dns": {"rules": [)" + QByteArray(300000, '[') + QByteArray(300000, ']') + "]}}";
    write(deep);
    const QStringList deepLines = updateTunConfig(path, configurationFor("a.example"));
    ASSERT_EQ(deepLines.size(), 1);
    EXPECT_TRUE(deepLines[0].startsWith("[TUN] Error updating tun.json: ")) << deepLines[0].toStdString();
    EXPECT_EQ(read(), deep);

    write(withRules);
    EXPECT_TRUE(updateTunConfig(path, QStringLiteral("not json"))[0].startsWith("[TUN] Error updating tun.json: "));
    EXPECT_EQ(read(), withRules);

    QFile::remove(path);
    EXPECT_EQ(updateTunConfig(path, configurationFor("a.example")), QStringList{"[TUN] tun.json not found"});
    EXPECT_FALSE(QFile::exists(path));
}

} // namespace

// The kill switch: every TUN inbound routes strictly or not, also in a file without DNS rules, and the rest
// of the file stays as it was.
TEST_F(TunConfigUpdaterTest, TheKillSwitchSetsStrictRoutingOnEveryTunInbound) {
    const QByteArray tun = R"({"inbounds":[{"type":"tun","tag":"a","strict_route":false},{"type":"socks","tag":"s"},
        {"type":"tun","tag":"b"}],"route":{"final":"proxy"}})";
    write(tun);
    EXPECT_EQ(updateTunConfig(path, configurationFor("a.example"), true),
              QStringList{"[TUN] Kill switch on: strict routing in tun.json"});
    auto written = nlohmann::ordered_json::parse(read().toStdString());
    EXPECT_EQ(written["inbounds"][0]["strict_route"], true);
    EXPECT_FALSE(written["inbounds"][1].contains("strict_route"));
    EXPECT_EQ(written["inbounds"][2]["strict_route"], true);
    EXPECT_EQ(written["route"].dump(), R"({"final":"proxy"})");

    const QByteArray strict = read();
    EXPECT_TRUE(updateTunConfig(path, configurationFor("a.example"), true).isEmpty()) << "nothing to change";
    EXPECT_EQ(read(), strict);
    EXPECT_EQ(updateTunConfig(path, configurationFor("a.example"), false),
              QStringList{"[TUN] Kill switch off: no strict routing in tun.json"});
    written = nlohmann::ordered_json::parse(read().toStdString());
    EXPECT_EQ(written["inbounds"][0]["strict_route"], false);
    EXPECT_EQ(written["inbounds"][2]["strict_route"], false);
    // Without a say, the file keeps its routing.
    EXPECT_TRUE(updateTunConfig(path, configurationFor("a.example")).isEmpty());
}
