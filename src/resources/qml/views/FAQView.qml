import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Zel.ViewModel 3.0
import Zel.ViewModel.Utility 3.0
import "../components"
import "../styles"

// Answers to the questions administrators ask most.
Page {
    id: page

    readonly property alias viewModel: faq
    readonly property string portal: account.portalUrl.length > 0 ? account.portalUrl : qsTr("the web portal")
    readonly property var questions: [
        { question: qsTr("How do I add an employee?"),
          answer: qsTr("Create a workplace for the employee on the Contacts tab or on %1. The employee signs in with the workplace's login and password.").arg(page.portal) },
        { question: qsTr("How do I buy another number?"),
          answer: qsTr("Open your profile and choose the company's number, or order one on %1.").arg(page.portal) },
        { question: qsTr("Which number do people see when I call?"),
          answer: qsTr("The caller number chosen on your profile. An administrator decides which numbers a workplace may show.") },
        { question: qsTr("How do I top up the balance?"),
          answer: qsTr("Administrators see the balance on the profile and pay by card from there.") },
        { question: qsTr("Why can I not hear the other party?"),
          answer: qsTr("Check the microphone and speaker chosen in Settings and that no other program holds them. If it goes on, report the problem from the About page.") },
        { question: qsTr("Can I use the program on several computers?"),
          answer: qsTr("Yes: sign in with the same workplace. Calls ring wherever you are signed in.") },
        { question: qsTr("Where are my call recordings?"),
          answer: qsTr("Recordings of the company's calls are listed with the call records, where administrators can play and save them.") }
    ]

    objectName: "faqPage"
    background: Rectangle { color: Style.windowBackground }

    Component.onCompleted: faq.sendSimpleEvent(SimpleEventData.FaqOpened)
    Component.onDestruction: faq.sendSimpleEvent(SimpleEventData.FaqClosed)

    FAQViewModel {
        id: faq
        onBackKey: scroll.visible = false
    }

    CurrentAccount { id: account }

    header: PageToolBar {
        title: qsTr("F.A.Q")
        backObjectName: "faqBackButton"
        onBack: faq.hideMe()
    }

    Flickable {
        id: scroll

        anchors.fill: parent
        contentWidth: width
        contentHeight: content.implicitHeight + 2 * Style.spacingLarge
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}

        ColumnLayout {
            id: content
            width: Math.min(scroll.width - 2 * Style.spacingLarge, Style.contentMaxWidth)
            x: (scroll.width - width) / 2
            y: Style.spacingLarge

            SettingsSection {
                title: qsTr("Questions and answers")

                Repeater {
                    objectName: "faqQuestions"
                    model: page.questions

                    FaqEntry {
                        required property var modelData
                        required property int index
                        objectName: "faqEntry" + index
                        question: modelData.question
                        answer: modelData.answer
                        onActivated: faq.sendSimpleEvent(SimpleEventData.FaqQuestionActivated,
                                                         { question: index + 1 })
                    }
                }
            }
        }
    }
}
