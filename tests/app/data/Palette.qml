pragma Singleton
import QtQml

QtObject {
    readonly property string accent: "teal"
}
