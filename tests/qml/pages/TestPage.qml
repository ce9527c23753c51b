import QtQuick
import QtQuick.Controls

// A page to push in tests; its label tells the pages apart.
Page {
    property string label
}
