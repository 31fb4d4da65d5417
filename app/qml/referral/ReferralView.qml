import QtQuick
import QtQuick.Controls
import Vexil.App

// The referral programme: the referral earnings, the partner link that copies a ready invitation, and the
// partner coupons, copied one by one and added up to the backend's limit.
RoutePage {
    id: page
    objectName: "referralView"
    readonly property UserStore userStore: provided ? provided.userStore : null
    readonly property var billingStore: provided ? provided.billingStore : null
    readonly property var currentUser: userStore ? userStore.currentUser : ({})
    readonly property string code: currentUser.inviteLink || ""
    readonly property var coupons: userStore ? userStore.couponsList : null
    readonly property int couponCount: coupons ? coupons.count : 0
    // The backend keeps ten partner coupons at most.
    readonly property int couponLimit: 10

    Accessible.role: Accessible.Pane
    Accessible.name: qsTr("Referral program")

    // A coupon added at the user's press is brought into view: it lands below the fold once a few are there.
    property bool adding: false
    property bool revealEnd: false
    onCouponCountChanged: {
        revealEnd = adding
        adding = false
    }
    // A refused addition changes no count: the next change of it is not the user's to be scrolled to.
    readonly property bool settingCoupon: userStore !== null && userStore.isSettingCoupon
    onSettingCouponChanged: if (!settingCoupon) adding = false

    function addCoupon() {
        if (!page.userStore)
            return
        page.adding = true
        page.userStore.setCoupon()
    }

    component SectionTitle: AppText {
        width: parent ? parent.width : 0
        textStyle: UIThemes.TitleSmall
        wrapMode: Text.Wrap
        Accessible.role: Accessible.Heading
    }
    component Note: AppText {
        width: parent ? parent.width : 0
        textStyle: UIThemes.Caption
        color: UIThemes.colors.hintTextColor
        wrapMode: Text.Wrap
    }

    Flickable {
        id: scroller
        anchors.fill: parent
        anchors {
            leftMargin: UIThemes.units.spacingHuge
            rightMargin: UIThemes.units.spacingMedium
            topMargin: UIThemes.units.spacingHuge
        }
        contentWidth: width
        contentHeight: column.height + UIThemes.units.spacingHuge
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: CustomScrollbarWidget {}
        // The column lays the new field out later than the count changes: its height tells when it is there.
        onContentHeightChanged: {
            if (!page.revealEnd)
                return
            page.revealEnd = false
            contentY = Math.max(0, contentHeight - height)
        }

        // A control that takes the keyboard focus (Tab, or a screen reader's focus) is scrolled into view.
        function reveal(item) {
            let ancestor = item
            while (ancestor && ancestor !== column)
                ancestor = ancestor.parent
            if (!ancestor)
                return
            const top = column.mapFromItem(item, 0, 0).y
            if (top < contentY)
                contentY = Math.max(0, top - UIThemes.units.spacingLarge)
            else if (top + item.height > contentY + height)
                contentY = Math.min(contentHeight - height, top + item.height - height + UIThemes.units.spacingLarge)
        }
        Connections {
            target: page.Window.window
            function onActiveFocusItemChanged() { scroller.reveal(page.Window.activeFocusItem) }
        }

        Column {
            id: column
            width: scroller.width - UIThemes.units.spacingMedium
            spacing: UIThemes.units.spacingMedium

            ReferallBalanceWidget {
                objectName: "referralBalance"
                width: parent.width
                balance: page.billingStore ? page.billingStore.userBalance : ({})
            }

            Item { width: 1; height: UIThemes.units.spacingMedium }
            SectionTitle { text: qsTr("Your partner link") }
            ReferralFieldWidget {
                objectName: "linkField"
                width: parent.width
                text: "?ref=" + page.code
                // Nothing to invite with before the account has loaded.
                copyText: page.code ? ReferralTexts.invitation(page.code) : ""
            }
            Note {
                objectName: "linkHint"
                // Qt.uiLanguage changes once the new translation is in place, so the hint follows a switch.
                text: Qt.uiLanguage.length >= 0 ? ReferralTexts.hint(page.code) : ""
            }

            Item { width: 1; height: UIThemes.units.spacingMedium }
            Item {
                width: parent.width
                height: Math.max(couponsTitle.implicitHeight, addFirst.height)
                SectionTitle {
                    id: couponsTitle
                    anchors { left: parent.left; right: addingIndicator.left; verticalCenter: parent.verticalCenter }
                    width: undefined
                    text: qsTr("Your partner coupons")
                }
                // A new coupon is on its way.
                LoadingIndicator {
                    id: addingIndicator
                    objectName: "addingCoupon"
                    anchors { right: addFirst.left; rightMargin: UIThemes.units.spacingSmall; verticalCenter: parent.verticalCenter }
                    size: UIThemes.units.iconMedium
                    width: visible ? UIThemes.units.iconMedium : 0
                    height: UIThemes.units.iconMedium
                    visible: page.settingCoupon
                    Accessible.role: Accessible.Animation
                    Accessible.name: qsTr("Adding a coupon...")
                }
                CustomInkWell {
                    id: addFirst
                    objectName: "addFirstCoupon"
                    anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                    width: UIThemes.units.controlHeightSmall
                    height: UIThemes.units.controlHeightSmall
                    visible: page.couponCount === 0
                    accessibleName: qsTr("Add a coupon")
                    onTapped: page.addCoupon()

                    Rectangle {
                        anchors.fill: parent
                        radius: UIThemes.units.radiusCompact
                        color: UIThemes.colors.buttonPrimaryBackgroundIcon
                        border.width: addFirst.visualFocus ? UIThemes.units.borderWidth : 0
                        border.color: UIThemes.colors.activeSwitchColor
                    }
                    SvgIcon {
                        anchors.centerIn: parent
                        width: UIThemes.units.iconMedium
                        height: UIThemes.units.iconMedium
                        source: "assets/desktop_icons/plus.svg"
                        color: UIThemes.colors.colorWhite
                    }
                }
            }
            Repeater {
                model: page.coupons
                delegate: ReferralFieldWidget {
                    required property int index
                    required property string code
                    // qmllint disable unqualified
                    width: column.width
                    text: code
                    // qmllint disable unqualified
                    canAdd: index === page.couponCount - 1 && page.couponCount < page.couponLimit
                    // qmllint disable unqualified
                    onAddPressed: page.addCoupon()
                }
            }
            Note {
                text: qsTr("A new user who uses your coupon will receive a 10% discount and will become your referral.")
            }
        }
    }
}
