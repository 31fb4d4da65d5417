// Only web and mail addresses leave the program; anything else could start a program on the machine.
#include "UrlLauncher.h"

#include <gtest/gtest.h>

namespace {

// Runs each address through openUrl with a recording opener, checking both the answer and whether
// a URL was handed on. A scheme in capitals and blanks around the address are accepted; a missing
// host or recipient is refused, and so is a mailto with a query or fragment.
TEST(UrlLauncherTest, HandsOnOnlyWebAndMailAddresses) {
    QList<QUrl> opened;
    // The launcher is a shared instance and this lambda refers to a local list, so it has to be
    // taken out again before the test returns.
    UrlLauncher::instance().setOpener([&opened](const QUrl& url) {
        opened << url;
        return true;
    });
    const struct {
        const char* address;
        bool allowed;
    } cases[] = {
        {"https://vexilvpn.app/help", true},
        {"HTTP://Example.org", true},
        {"mailto:support@vexilvpn.app", true},
        {"  https://example.org/with%20space  ", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"smb://server/share", false},
        {"vexil://connect", false},
        {"https://", false},
        {"mailto:", false},
        {"mailto:x@evil.example?bcc=y@evil.example&attach=/home/u/.ssh/id_rsa", false},
        {"mailto:x@evil.example#body", false},
        {"/usr/bin/xterm", false},
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        opened.clear();
        EXPECT_EQ(UrlLauncher::instance().openUrl(QString::fromUtf8(c.address)), c.allowed);
        EXPECT_EQ(opened.size(), c.allowed ? 1 : 0);
    }
    UrlLauncher::instance().setOpener({});
}

// The support card writes a message to the address itself: whatever the address holds stays part of it.
TEST(UrlLauncherTest, AMailAddressOpensANewMessageToItAlone) {
    QList<QUrl> opened;
    UrlLauncher::instance().setOpener([&opened](const QUrl& url) {
        opened << url;
        return true;
    });
    // A question mark in the input becomes %3F, so what follows it stays in the recipient instead
    // of starting a query. A percent sign is itself encoded: 100%25 turns into 100%2525.
    const struct {
        const char* address;
        const char* handedOn; // nothing: refused
    } cases[] = {
        {"support@vexil.test", "mailto:support@vexil.test"},
        {" support@vexil.test\n", "mailto:support@vexil.test"},
        {"support@vexil.test?subject=x&body=y", "mailto:support@vexil.test%3Fsubject=x&body=y"},
        {"100%25@vexil.test", "mailto:100%2525@vexil.test"},
        {"", nullptr},
        {"   ", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        opened.clear();
        EXPECT_EQ(UrlLauncher::instance().openMail(QString::fromUtf8(c.address)), c.handedOn != nullptr);
        // Has to be an ASSERT, since opened[0] below needs an element.
        ASSERT_EQ(opened.size(), c.handedOn ? 1 : 0);
        if (c.handedOn) {
            EXPECT_EQ(opened[0].toString(QUrl::FullyEncoded), QString::fromUtf8(c.handedOn));
            EXPECT_FALSE(opened[0].hasQuery());
        }
    }
    UrlLauncher::instance().setOpener({});
}

TEST(UrlLauncherTest, ASystemThatCannotOpenIsReported) {
    UrlLauncher::instance().setOpener([](const QUrl&) { return false; });
    // The site address is an allowed one, as checked below, so the false here comes from the
    // opener's own answer.
    EXPECT_FALSE(UrlLauncher::instance().openUrl(UrlLauncher::siteUrl()));
    UrlLauncher::instance().setOpener({});
    EXPECT_TRUE(UrlLauncher::isAllowed(QUrl(UrlLauncher::siteUrl()))) << "the configured site must be openable";
    EXPECT_TRUE(UrlLauncher::isAllowed(QUrl(UrlLauncher::channelUrl()))) << "the configured channel must be openable";
    EXPECT_TRUE(UrlLauncher::isAllowed(UrlLauncher::mailUrl(UrlLauncher::supportMail())))
        << "the configured support address must be openable";
}

} // namespace
