// The configurations must be accepted by a real core. Debian's v2ray 4.34 predates REALITY, xhttp and the
// gRPC transport, so links using those are left out here; the golden tests cover them.
#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct ProcessResult {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

ProcessResult run(const QString& program, const QStringList& arguments, const QByteArray& input = {}) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted(10000))
        return {};
    if (!input.isEmpty())
        process.write(input);
    process.closeWriteChannel();
    process.waitForFinished(30000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, process.readAllStandardOutput(),
            process.readAllStandardError()};
}

QByteArray vmess(const char* json) { return "vmess://" + QByteArray(json).toBase64(); }

TEST(CoreAcceptanceTest, RealCoreAcceptsTheConfigurationOfEveryKindAndTransport) {
    const QByteArray id = "0b6f4a2e-7c1d-4f0e-9a55-2f7c0e3d1a11";
    const QByteArray ssUser = QByteArray("aes-256-gcm:correct horse").toBase64();
    const QByteArray socksUser = QByteArray("ab:cd:efg").toBase64();
    const struct {
        const char* name;
        QByteArray link;
    } cases[] = {
        {"vless tcp", "vless://" + id + "@server.example:443"},
        {"vless tcp http header",
         "vless://" + id + "@server.example:80?type=tcp&headerType=http&host=a.example&path=/x"},
        {"vless ws tls", "vless://" + id + "@server.example:443?type=ws&path=%2Fws&security=tls&sni=s.example"},
        {"vless h2 tls", "vless://" + id + "@server.example:443?type=h2&host=h.example&path=/h&security=tls&alpn=h2"},
        {"vless kcp", "vless://" + id + "@server.example:4000?type=kcp&headerType=wechat-video&seed=s33d"},
        {"vless quic",
         "vless://" + id + "@server.example:443?type=quic&quicSecurity=aes-128-gcm&key=k&headerType=srtp"},
        {"vmess tcp",
         vmess(
             R"({"add":"server.example","port":"443","id":"0b6f4a2e-7c1d-4f0e-9a55-2f7c0e3d1a11","aid":"0","net":"tcp"})")},
        {"vmess ws tls",
         vmess(
             R"({"add":"server.example","port":443,"id":"0b6f4a2e-7c1d-4f0e-9a55-2f7c0e3d1a11","net":"ws","host":"cdn.example","path":"/vm","tls":"tls"})")},
        {"vmess kcp",
         vmess(
             R"({"add":"server.example","port":443,"id":"0b6f4a2e-7c1d-4f0e-9a55-2f7c0e3d1a11","net":"kcp","type":"none"})")},
        {"vmess h2",
         vmess(
             R"({"add":"server.example","port":443,"id":"0b6f4a2e-7c1d-4f0e-9a55-2f7c0e3d1a11","net":"h2","host":"h.example","tls":"tls"})")},
        {"trojan", "trojan://s3cret@server.example:443#name"},
        {"trojan ws", "trojan://s3cret@server.example:443?type=ws&host=w.example&path=/t"},
        {"shadowsocks", "ss://" + ssUser + "@server.example:8388#x"},
        {"shadowsocks ws tls", "ss://" + ssUser + "@server.example:443?type=ws&path=/p&security=tls&sni=s.example"},
        {"socks with user", "socks://" + socksUser + "@server.example:1080"},
        {"socks without user", "socks://server.example:1080"},
    };
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ProcessResult converted = run(QStringLiteral(VEXIL_LINKCONV_PATH), {QString::fromUtf8(c.link)});
        ASSERT_EQ(converted.exitCode, 0) << converted.err.toStdString();
        const QString file = folder.filePath(QStringLiteral("config.json"));
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(converted.out);
        out.close();
        const ProcessResult checked =
            run(QStringLiteral("v2ray"), {QStringLiteral("-test"), QStringLiteral("-config"), file});
        EXPECT_EQ(checked.exitCode, 0) << checked.out.toStdString() << checked.err.toStdString();
        EXPECT_TRUE(checked.out.contains("Configuration OK")) << checked.out.toStdString();
    }
}

TEST(LinkconvTest, ReadsTheLinkFromAnArgumentOrStandardInputAndFailsWithTwo) {
    const QByteArray link = "trojan://s3cret@server.example:443";
    const ProcessResult fromArgument = run(QStringLiteral(VEXIL_LINKCONV_PATH), {QString::fromUtf8(link)});
    const ProcessResult fromInput = run(QStringLiteral(VEXIL_LINKCONV_PATH), {}, link + "\n");
    EXPECT_EQ(fromArgument.exitCode, 0);
    EXPECT_EQ(fromInput.exitCode, 0);
    EXPECT_TRUE(fromArgument.out.startsWith("{\n  \"log\": {"));
    EXPECT_EQ(fromArgument.out, fromInput.out);
    EXPECT_TRUE(fromArgument.err.isEmpty());

    for (const QByteArray& bad : {QByteArray("VLESS://x@h.example:1"), QByteArray("ss://pw@:1")}) {
        const ProcessResult failed = run(QStringLiteral(VEXIL_LINKCONV_PATH), {QString::fromUtf8(bad)});
        EXPECT_EQ(failed.exitCode, 2);
        EXPECT_TRUE(failed.out.isEmpty());
        EXPECT_EQ(failed.err, "V2rayParserError: Error parsing the uri.\n");
    }
}

} // namespace
