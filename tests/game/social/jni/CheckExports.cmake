# Fails unless LIBRARY exports every name the host and the store side look up, unmangled.
find_program(NM nm REQUIRED)
execute_process(COMMAND ${NM} -D --defined-only ${LIBRARY} OUTPUT_VARIABLE symbols RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "nm could not read ${LIBRARY}")
endif()
set(expected JNI_OnLoad giveUserHardCurrencyFromAndroidIAB giveUserSoftCurrencyFromAndroidIAB getAndroidHCInfo
    getAndroidSCInfo AndroidCurrencyPurchaseJNI AndroidPromptSupportEmailJNI AndroidPromptShareJNI
    AndroidPromptCouponJNI AndroidLoadMopubAdsJNI AndroidShowMopubAdsJNI AndroidShowUpdatePromptJNI
    AndroidFlurryEventJNI AndroidTapBackButtonJNI AndroidAttemptFacebookLoginJNI AndroidFacebookLogoutJNI
    AndroidPromptRateJNI AndroidSendDataToParseJNI AndroidGrabDataFromParseJNI AndroidSendScoreToParseJNI
    AndroidSendHighestUnlockedLevelToParseJNI AndroidRetryFacebookImageDownloadJNI AndroidRequestFriendsDataJNI
    AndroidSendEnergyToUserIdsJNI AndroidSendMovesToUserIdsJNI AndroidRequestEnergyFromUserIdsJNI
    AndroidUseEnergyGiftJNI AndroidUseMovesGiftJNI AndroidAcceptEnergyRequestJNI)
foreach(name IN LISTS expected)
  if(NOT symbols MATCHES " T ${name}\n")
    message(FATAL_ERROR "${LIBRARY} does not export ${name}")
  endif()
endforeach()
list(LENGTH expected count)
message(STATUS "${count} plain exports found")
