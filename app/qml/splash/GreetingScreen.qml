import QtQuick
import Vexil.App

// The first page of a first run: the welcome and the agreement to accept.
RoutePage {
    id: page
    objectName: "greetingScreen"
    readonly property int columnMaxWidth: 520
    // The emblem, and how far it may rise above the window on a short one.
    readonly property int emblemSize: 180
    readonly property int emblemRiseLimit: 120

    MainScaffold {
        anchors.fill: parent

        CircleWidget {
            anchors.horizontalCenter: parent.horizontalCenter
            y: Math.max(-page.emblemRiseLimit, (page.height - bottomBlock.height) / 2 - height / 2 - UIThemes.units.spacingGiant)
            Image {
                width: page.emblemSize
                height: page.emblemSize
                source: "qrc:/assets/desktop_images/logo_element.png"
                fillMode: Image.PreserveAspectFit
                Accessible.ignored: true
            }
        }

        Column {
            id: bottomBlock
            anchors.bottom: parent.bottom
            anchors.bottomMargin: UIThemes.units.spacingGiant
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(page.width - 2 * UIThemes.units.spacingHuge, page.columnMaxWidth)
            spacing: UIThemes.units.spacingXLarge

            Image {
                anchors.horizontalCenter: parent.horizontalCenter
                width: UIThemes.units.wordmarkWidth
                height: UIThemes.units.wordmarkHeight
                source: "qrc:/assets/images/logo_word.png"
                fillMode: Image.PreserveAspectFit
                Accessible.role: Accessible.Graphic
                Accessible.name: "VexilVPN"
            }
            AppText {
                width: parent.width
                textStyle: UIThemes.Headline
                text: qsTr("Welcome!")
                horizontalAlignment: Text.AlignHCenter
                Accessible.role: Accessible.Heading
            }
            Flow {
                id: paragraph
                objectName: "agreementParagraph"
                width: parent.width
                spacing: 0
                function words(text) { return text.split(" ").filter(w => w.length > 0) }
                // Drawn word by word so that it wraps around the links; read out as one sentence.
                Accessible.role: Accessible.StaticText
                Accessible.name: qsTr("By clicking") + " \"" + qsTr("Accept") + "\", "
                                 + qsTr("you confirm that you have fully read, understood, and agree to all.") + " "
                                 + qsTr("Terms of Use") + " " + qsTr("and") + " " + qsTr("Privacy Policy") + "."

                Repeater {
                    model: paragraph.words(qsTr("By clicking"))
                    PlainWord { required property string modelData; word: modelData + " " }
                }
                PlainWord { word: "\"" + qsTr("Accept") + "\", "; bold: true }
                Repeater {
                    model: paragraph.words(qsTr("you confirm that you have fully read, understood, and agree to all."))
                    PlainWord { required property string modelData; word: modelData + " " }
                }
                InlineLink {
                    objectName: "termsLink"
                    label: qsTr("Terms of Use")
                    onTapped: SplashStore.openAgreementScreen(false)
                }
                PlainWord { word: " " + qsTr("and") + " " }
                InlineLink {
                    objectName: "privacyLink"
                    label: qsTr("Privacy Policy")
                    onTapped: SplashStore.openAgreementScreen(true)
                }
                PlainWord { word: "." }
            }
            CustomButtonPrimary {
                objectName: "accept"
                width: parent.width
                label: qsTr("Accept")
                type: ButtonType.blue
                onClicked: SplashStore.saveSpParam()
            }
        }
    }

    component PlainWord: AppText {
        property string word
        property bool bold: false
        textStyle: UIThemes.Body
        font.weight: bold ? Font.Bold : Font.Normal
        text: word
        color: UIThemes.colors.greyLightColor
        Accessible.ignored: true
    }
}
