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
    readonly property int formMaxWidth: 420

    Flickable {
        id: scroller
        anchors.fill: parent
        anchors.bottomMargin: foot.height + UIThemes.units.spacingXHuge
        contentWidth: width
        contentHeight: Math.max(height, column.height + 2 * UIThemes.units.spacingXHuge)
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: CustomScrollbarWidget {}

        Column {
            id: column
            width: Math.min(scroller.width - 2 * UIThemes.units.spacingHuge, frame.formMaxWidth)
            x: (scroller.width - width) / 2
            y: Math.max(UIThemes.units.spacingXHuge, (scroller.height - height) / 2)
            spacing: UIThemes.units.spacingLarge

            LogoWithNameWidget {
                anchors.horizontalCenter: parent.horizontalCenter
            }
            Item { width: 1; height: UIThemes.units.spacingSmall }
            AppText {
                width: parent.width
                textStyle: UIThemes.HeadlineSmall
                text: frame.heading
                horizontalAlignment: Text.AlignHCenter
                Accessible.role: Accessible.Heading
            }
        }
    }

    CustomBottomBarWidget {
        id: foot
        anchors.bottom: parent.bottom
        anchors.bottomMargin: UIThemes.units.spacingHuge
        anchors.horizontalCenter: parent.horizontalCenter
        onChatRequested: if (frame.store) frame.store.setOpenViaURLShowing(true)
    }
}
