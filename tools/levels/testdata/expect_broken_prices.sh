#!/bin/sh
# expect_broken_prices.sh TOOL: the tool must exit with 1 and name every price and prize problem of
# broken_prices_levels.json, broken_shop.json and broken_castles.json (beside it) by file and path.
dir=$(dirname "$0")
out=$("$1" check "$dir/broken_prices_levels.json" --shop "$dir/broken_shop.json" \
      --castles "$dir/broken_castles.json" 2>&1)
code=$?
printf '%s\n' "$out"
[ "$code" -eq 1 ] || { echo "exit code $code, expected 1"; exit 1; }
for line in \
  'broken_prices_levels.json: Levels[0].UnlockCost.Amount: a negative price (-100)' \
  'broken_prices_levels.json: Levels[0].Rewards[1].Type: a reward is paid in gold or diamonds only' \
  'broken_prices_levels.json: luckyWheelData: 3 entries for the wheel'"'"'s 8 slots' \
  'broken_prices_levels.json: luckyWheelData[0].weight: is negative (-1)' \
  'broken_prices_levels.json: luckyWheelData[0].goldAmount: a negative prize (-50) would take gold' \
  'broken_prices_levels.json: luckyWheelData[1].skinId: "Knight" is not priced Spin in the shop' \
  'broken_prices_levels.json: luckyWheelData[2].skinId: "Nobody" is not a skin of the shop' \
  'broken_prices_levels.json: luckyWheelData[2].slotType: the last slot stands in for skins the player owns' \
  'broken_shop.json: Skins[1].Cost.Amount: a negative price (-500)' \
  'broken_shop.json: Skins: holds no "Default" item' \
  'broken_shop.json: Armors[1].Cost.Type: priced Spin, but the lucky wheel grants skins only' \
  'broken_shop.json: Armors[2].Cost.Type: the shop sells only for gold or rewarded advertisements' \
  'broken_shop.json: Weapons[1].Id: "Default" is already in Weapons' \
  'broken_shop.json: Weapons[2].Unlocked: is true, but the item has a price' \
  'lucky_wheel.json: collections: 8 slots, the level catalog'"'"'s luckyWheelData 3' \
  'broken_castles.json: castles[0].timeInterstitial: must be above 0 seconds' \
  'broken_castles.json: castles[0].floorData[1].amount: a negative price (-200) would give gold' \
  'broken_castles.json: castles[0].floorData[2].Id: "eleven" is not a floor number from 0 to 10' \
  'broken_castles.json: castles[0].floorData[3].floorType: an unpriced floor other than "0" starts locked for good' \
  'broken_castles.json: castles[1].Id: "castle_1" is already a castle' \
  'broken_castles.json: castles[1].floorData[1].Id: floor 1 is already in this castle' \
  'broken_castles.json: castles[1].floorData: has no floor "0"'; do
  printf '%s\n' "$out" | grep -qF -- "$line" || { echo "missing: $line"; exit 1; }
done
