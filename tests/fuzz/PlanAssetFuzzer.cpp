// libFuzzer target: any text as a plan record's logo and as a feature icon's path. A logo either decodes to the
// SVG whose data address the card is given, or gives nothing; an icon path gives an http(s) address on the
// panel's own host, or nothing.
#include "PlanTexts.h"

#include "FuzzCheck.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool silenced = (silenceQtMessages(), true);
    (void)silenced;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QLatin1String prefix("data:image/svg+xml;base64,");

    for (const QString& logo : {text, prefix + text}) {
        const QByteArray svg = planText::logoSvg(logo);
        const QString source = planText::logoSource(logo);
        fuzzCheck(source.isEmpty() == svg.isEmpty());
        if (!source.isEmpty()) {
            fuzzCheck(source.startsWith(prefix));
            fuzzCheck(planText::logoSvg(source) == svg);
        }
    }

    static const QUrl panels[] = {QUrl(QStringLiteral("https://panel.example")),
                                  QUrl(QStringLiteral("https://127.0.0.1:8443/base/"))};
    for (const QUrl& panel : panels) {
        const QString address = planText::panelAddress(panel, text);
        fuzzCheck(!text.isEmpty() || address.isEmpty());
        if (address.isEmpty())
            continue;
        const QUrl url(address, QUrl::StrictMode);
        fuzzCheck(url.isValid());
        fuzzCheck(url.scheme() == panel.scheme() && url.host() == panel.host() && url.port() == panel.port());
        fuzzCheck(url.userInfo().isEmpty());
    }
    return 0;
}
