/*
 * Shows the figures of two transports side by side in one grid and updates them when a connection
 * test or a run ends. The counting itself is done by m_counters: a slot feeds it first, then reads
 * the block of figures back and writes it into the labels of the matching Block. The labels are
 * created by initContent(), which the base class calls from initUi(), so no slot may run before
 * the constructor has done that. A language change rewrites the titles and captions and leaves the
 * figures alone.
 */
#include "downloadinfogroup.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

DownloadInfoGroup::DownloadInfoGroup(const QString &title, QWidget *parent)
    : InfoGroup(title, parent)
{
    setObjectName(QStringLiteral("DownloadInfoGroup"));
    initUi();
    setFixedHeight(260);
}

void DownloadInfoGroup::initContent()
{
    m_grid = new QGridLayout();
    m_grid->setContentsMargins(20, 5, 20, 5);
    m_grid->setHorizontalSpacing(20);
    m_grid->setVerticalSpacing(5);
    m_layout->addLayout(m_grid);
    initUsbLayout();
    m_layout->addSpacing(5);
    initPortLayout();
    m_layout->addSpacing(5);
    // Comes after both blocks, since it writes into the labels they have just created.
    retranslateUi();
}

void DownloadInfoGroup::initUsbLayout()
{
    initBlock(m_usb, 0, QStringLiteral("USB"));
}

void DownloadInfoGroup::initPortLayout()
{
    // Each block takes a caption column and a value column, so USB fills 0 and 1 and this one
    // starts at 2.
    initBlock(m_serial, 2, QStringLiteral("Serial"));
}

// Builds a title across two columns and four pairs of caption and value below it, in rows 2 to 5.
// The prefix keeps the values of the two blocks apart in their accessible names, as in "USB
// success" and "Serial success".
void DownloadInfoGroup::initBlock(Block &block, int column, const QString &prefix)
{
    auto caption = [this]() {
        auto *label = new QLabel(this);
        label->setObjectName(QStringLiteral("DescLabel"));
        return label;
    };
    auto value = [this, &prefix](const QString &text, const QString &objectName, const QString &what) {
        auto *label = new QLabel(text, this);
        if (!objectName.isEmpty())
            label->setObjectName(objectName);
        label->setAccessibleName(prefix + QLatin1Char(' ') + what);
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return label;
    };
    block.title = new QLabel(this);
    block.connectedCaption = caption();
    block.successCaption = caption();
    block.failureCaption = caption();
    block.rateCaption = caption();
    block.connectedValue = value(QStringLiteral("0"), QString(), QStringLiteral("connected"));
    block.successValue = value(QStringLiteral("0"), QStringLiteral("SuccessLabel"), QStringLiteral("success"));
    block.failureValue = value(QStringLiteral("0"), QStringLiteral("FailureLabel"), QStringLiteral("failure"));
    // Shares its object name with the failure count, so a style rule for that name reaches both.
    block.rateValue = value(QStringLiteral("0%"), QStringLiteral("FailureLabel"), QStringLiteral("failed rate"));

    // Row 0 stays empty.
    m_grid->addWidget(block.title, 1, column, 1, 2);
    m_grid->addWidget(block.connectedCaption, 2, column);
    m_grid->addWidget(block.connectedValue, 2, column + 1);
    m_grid->addWidget(block.successCaption, 3, column);
    m_grid->addWidget(block.successValue, 3, column + 1);
    m_grid->addWidget(block.failureCaption, 4, column);
    m_grid->addWidget(block.failureValue, 4, column + 1);
    m_grid->addWidget(block.rateCaption, 5, column);
    m_grid->addWidget(block.rateValue, 5, column + 1);
}

void DownloadInfoGroup::retranslateUi()
{
    m_usb.title->setText(tr("USB Infomation"));
    m_serial.title->setText(tr("Serial Port Infomation"));
    for (Block *block : {&m_usb, &m_serial}) {
        block->connectedCaption->setText(tr("Number of Connected: "));
        block->successCaption->setText(tr("Number of Success: "));
        block->failureCaption->setText(tr("Number of Failure: "));
        block->rateCaption->setText(tr("Failed Rate: "));
    }
}

DownloadInfoGroup::Block *DownloadInfoGroup::blockOf(int deviceType)
{
    if (deviceType == DeviceUsbHid)
        return &m_usb;
    if (deviceType == DeviceUart)
        return &m_serial;
    return nullptr;
}

void DownloadInfoGroup::slotDeviceConnectTestFinished(const QVariant &info, EDeviceType type, bool result,
                                                      const QVariantMap &stepResultInfoMap)
{
    Q_UNUSED(info);
    Q_UNUSED(result);
    Q_UNUSED(stepResultInfoMap);
    // Also guards the line below: blockOf() returns null for the same types that countConnection()
    // refuses.
    if (!m_counters.countConnection(type))
        return;
    blockOf(type)->connectedValue->setText(QString::number(m_counters.counts(type).connected));
}

void DownloadInfoGroup::slotRunFinished(bool result, const QVariantMap &resultInfoMap)
{
    const auto found = resultInfoMap.constFind(QStringLiteral("linkedTaskInfo"));
    // The exact type is asked for as well, because canConvert() alone also accepts a value that
    // merely has a conversion.
    if (found == resultInfoMap.constEnd() || !found->canConvert<DownloadTaskInfo>()
        || found->userType() != qMetaTypeId<DownloadTaskInfo>())
        return;
    const int type = found->value<DownloadTaskInfo>().deviceType;
    if (!m_counters.countRun(type, result))
        return;
    // Read after countRun(), so it holds the raised connected count: one test and two failed runs
    // give 2 / 2, shown as "100.00%".
    const TransportCounts counts = m_counters.counts(type);
    Block *block = blockOf(type);
    if (result)
        block->successValue->setText(QString::number(counts.success));
    else
        block->failureValue->setText(QString::number(counts.failure));
    // The connected figure itself is shown again only at the next connection
    // test; the rate already uses the raised count.
    block->rateValue->setText(DownloadCounters::failedRateText(counts));
}

void DownloadInfoGroup::changeEvent(QEvent *event)
{
    // A language change that arrives before the labels exist is only passed on.
    if (event->type() == QEvent::LanguageChange && m_usb.title != nullptr)
        retranslateUi();
    InfoGroup::changeEvent(event);
}
