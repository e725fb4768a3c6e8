/*
 * Ties the desktop host's lifetime to the application's. The host is created once the data folder
 * is known, installed as the bridge, then started if there are services; destruction saves, stops
 * and uninstalls in that order.
 */
#include "app/zambora/ZamboraApplication.h"

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "game/base/HostBridge.h"

ZamboraApplication::ZamboraApplication(Setup setup) :
    GameApp({std::move(setup.resources), std::move(setup.dataDir), setup.level}), services_(setup.services)
{}

ZamboraApplication::~ZamboraApplication()
{
    // What closing saves may still go to the host, so it leaves before the host stops.
    leave();
    if (host_) {
        host_->stop();
    }
    // Another bridge installed meanwhile is left alone.
    if (HostBridge::installed() == host_.get()) {
        HostBridge::reset();
    }
}

void ZamboraApplication::dataFolderReady()
{
    host_ = std::make_unique<DesktopHost>(zen::FileUtils::shared().writablePath());
    HostBridge::install(host_.get());
    if (services_ && !host_->start(*services_)) {
        zen::log::warning("zambora: the desktop store cannot open its ledger; purchases stay unanswered");
    }
}

bool ZamboraApplication::hostBusy() const
{
    // Without services nothing can be pending.
    return services_ && !services_->store().idle();
}
