import QtQuick
import QtTest
import Vexil.App

Item {
    id: root
    width: 200
    height: 200

    Component {
        id: flagComponent
        CountryFlag { width: 32; height: 24 }
    }

    TestCase {
        name: "Flags"
        when: windowShown

        function test_flagByCode_data() {
            return [
                { tag: "upper case", code: "RU", shown: true },
                { tag: "lower case", code: "us", shown: true },
                { tag: "unknown code", code: "XX", shown: false },
                { tag: "the unknown-country code", code: "zz", shown: false },
                { tag: "not a code", code: "../../etc", shown: false },
                { tag: "empty", code: "", shown: false },
            ]
        }
        function test_flagByCode(data) {
            const flag = createTemporaryObject(flagComponent, root, { countryCode: data.code })
            compare(flag.visible, data.shown)
            if (data.shown) {
                tryCompare(flag, "status", Image.Ready)
                verify(flag.implicitWidth > 0)
            } else {
                compare(flag.source.toString(), "")
            }
        }
    }
}
