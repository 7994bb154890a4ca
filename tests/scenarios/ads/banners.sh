#!/usr/bin/env bash
# Banners load hidden and show only through a show request once loaded: one asked for
# before the load has completed is not remembered. While the device is unreachable the
# banner neither shows nor hides and the rect banner does not show, but the rect banner
# still hides.
set -euo pipefail
source "$LONGSHOT_SCENARIOS/lib.bash"
run_traced <<'SCRIPT'
start MainMenu
frames 1
call GamePlayManager.show_banner            # too early: not loaded yet
wait 0.5
frames 1
expect field AllAdsSettings.isBannerAdLoaded true
expect field AllAdsSettings.isRectBannerAdLoaded true
expect count sdk show:banner 0              # the early request was not kept
call GamePlayManager.show_banner
call GamePlayManager.hide_banner
device net none
call AllAdsSettings.ShowBannerAd top
call AllAdsSettings.HideBannerAd
call AllAdsSettings.ShowRectBannerAd bottom-left
call AllAdsSettings.HideRectBannerAd
device net carrier
call AllAdsSettings.ShowRectBannerAd top-right
call AllAdsSettings.ShowBannerAd bottom
expect field AllAdsSettings.bannerAdPosition top             # only a new banner moves it
expect field AllAdsSettings.RectBannerAdPosition bottom-left
SCRIPT
# The banner calls as "op format unit arg", in the order made.
calls=$(grep '"kind":"sdk"' "$trace" | grep -E '"format":"(banner|mrec)"' |
    sed -E 's/.*"op":"([^"]*)","format":"([^"]*)","unit":"([^"]*)","arg":"([^"]*)".*/\1 \2 \3 \4/')
expected="create banner longshot/banner top
load banner longshot/banner 
hide banner longshot/banner 
create mrec longshot/mrec bottom-left
load mrec longshot/mrec 
hide mrec longshot/mrec 
move banner longshot/banner top
show banner longshot/banner 
hide banner longshot/banner 
hide mrec longshot/mrec 
move mrec longshot/mrec top-right
show mrec longshot/mrec 
move banner longshot/banner bottom
show banner longshot/banner "
if [ "$calls" != "$expected" ]; then
    echo "banner calls were:"; echo "$calls"; exit 1
fi
