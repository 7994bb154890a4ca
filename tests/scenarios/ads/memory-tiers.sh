#!/usr/bin/env bash
# Memory tiers at their edges: quality settings on the facade's first frame, the boot
# batch (banner and launch interstitial above 600 MB, its flag set either way) and the
# menu batch (rect banner and interstitial above 600 MB, rewarded ad and video network
# above 1200 MB).
set -euo pipefail

# MB  texture lights width height full aspect  boot menu rewarded
tiers="
600   3 0  854 480 true  1.7777778  0 0 0
601   3 0  854 480 true  1.7777778  1 1 0
1199  3 0  854 480 true  1.7777778  1 1 0
1200  2 0 1280 720 false 1.5        1 1 0
1201  2 0 1280 720 false 1.5        1 1 1
2048  2 0 1280 720 false 1.5        1 1 1
2049  0 4 1280 720 false 1.5        1 1 1
"

failed=0
while read -r mb texture lights width height full aspect boot menu rewarded; do
    [ -z "$mb" ] && continue
    if ! "$LONGSHOT" run - --assets "$LONGSHOT_ASSETS" <<SCRIPT; then
device memory $mb
start MainMenu
# Another aspect first, so the strict tier's 16:9 shows.
set field AllAdsSettings#0/AdCamera:Camera.aspect 1.5
frames 1
expect field Graphics.textureLimit $texture
expect field Graphics.pixelLightCount $lights
expect field Graphics.width $width
expect field Graphics.height $height
expect field Graphics.fullScreen $full
expect field AllAdsSettings#0/AdCamera:Camera.aspect $aspect
expect field AllAdsSettings.requestingLoadingAdsOnce true
expect count sdk create:banner:longshot/banner $boot
expect count sdk load:interstitial:longshot/interstitial-splash $boot
expect count sdk create:mrec:longshot/mrec $menu
expect count sdk load:interstitial:longshot/interstitial $menu
expect count sdk load:rewarded:longshot/rewarded $rewarded
expect count sdk initialize:video $rewarded
expect field AllAdsSettings.requestingMainMenuAdsOnce true
SCRIPT
        echo "  ^ with $mb MB"
        failed=1
    fi
done <<< "$tiers"
exit $failed
