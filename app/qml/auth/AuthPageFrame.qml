import QtQuick
import QtQuick.Controls
import Vexil.App

// The common frame of the sign-in pages: the logo, the page's heading and form in a centred column that
// scrolls on small windows, and the support bar at the foot.
Item {
    id: frame
    property string heading
    property AuthStore store: null
    default property alias form: column.data

    Flickable {
        id: scroller
        anchors.fill: parent
        anchors.bottomMargin: foot.height + 32
        contentWidth: width
        contentHeight: Math.max(height, column.height + 64)
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: CustomScrollbarWidget {}

        Column {
            id: column
            width: Math.min(scroller.width - 48, 420)
            x: (scroller.width - width) / 2
            y: Math.max(32, (scroller.height - height) / 2)
            spacing: 16

            LogoWithNameWidget {
                anchors.horizontalCenter: parent.horizontalCenter
            }
            Item { width: 1; height: 8 }
            Text {
                width: parent.width
                text: frame.heading
                color: UIThemes.colors.colorWhite
                horizontalAlignment: Text.AlignHCenter
                font { family: UIThemes.fontFamily; pixelSize: 26; weight: Font.Bold }
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
        }
    }

    CustomBottomBarWidget {
        id: foot
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 24
        anchors.horizontalCenter: parent.horizontalCenter
        onChatRequested: if (frame.store) frame.store.setOpenViaURLShowing(true)
    }
}
