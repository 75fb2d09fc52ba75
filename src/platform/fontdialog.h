#pragma once
// The font dialog of the program: name, style, size, effects (strike-through,
// underline) and colour in one dialog, with a sample.  Only fonts the screen
// offers can be chosen.
#include <QDialog>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;

class FontDialog : public QDialog
{
    Q_OBJECT
public:
    struct Choice {
        QString name;
        double size = 10;      // points
        bool bold = false;
        bool italic = false;
        bool strike = false;
        bool underline = false;
        int color = 0;         // colour value, red in the low byte
        bool operator==(const Choice &o) const
        {
            return name == o.name && size == o.size && bold == o.bold && italic == o.italic && strike == o.strike
                   && underline == o.underline && color == o.color;
        }
    };

    explicit FontDialog(const Choice &initial, QWidget *parent = nullptr);
    Choice choice() const;
    void setChoice(const Choice &c);

    // Runs the dialog; nothing when it was cancelled.
    static std::optional<Choice> ask(const Choice &initial, QWidget *parent = nullptr);

    QLineEdit *txtName = nullptr;
    QListWidget *lstName = nullptr;
    QListWidget *lstStyle = nullptr;     // "Obyčejné", "Kurzíva", "Tučné", "Tučná kurzíva"
    QLineEdit *txtSize = nullptr;
    QListWidget *lstSize = nullptr;
    QCheckBox *chkStrike = nullptr;
    QCheckBox *chkUnderline = nullptr;
    QComboBox *cboColor = nullptr;
    QLabel *lblSample = nullptr;

    void accept() override;

private:
    void updateSample();
    int colorIndex(int value, bool add);
};
